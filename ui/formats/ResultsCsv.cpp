// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ResultsCsv.h"

#include "formats/CsvText.h"
#include "logic/MainTexts.h"
#include "logic/ResultTexts.h"
#include "optimizer/HoldingsPlan.h"
#include "portfolio/NumberFormat.h"

namespace {

constexpr std::string_view SharePattern = "##0.#%";
constexpr std::string_view PercentPattern = "0.0%;-0.0%";

std::vector<std::string> FundRow(const TFundInfo& fund, Extended amount, Extended total) {
    return {fund.Name.str(),
            FormatFloat(DollarPattern, amount),
            FormatFloat(SharePattern, amount * 100.0L / total),
            FundReturnText(fund.Return),
            FormatFloat(PercentPattern, fund.Allocation.Stocks),
            FormatFloat(PercentPattern, fund.Allocation.Bonds),
            FormatFloat(PercentPattern, fund.Allocation.Cash)};
}

} // namespace

void PrintResultsCsv(std::ostream& out, const TPortfolioOptimizer& optimizer) {
    std::vector<std::string> header = {"name", "amount", "share of total", "return", "stocks", "bonds", "cash"};
    if (optimizer.HasHoldings) {
        header.insert(header.end(), {"held", "trade"});
    }
    WriteCsvRow(out, header);
    const Extended total = optimizer.TotalInvested;
    const TResultTexts texts = ResultTextsOf(optimizer, ",");
    std::vector<std::string> totalRow = {"Total",         texts.Amount,       FormatFloat(SharePattern, 100.0L),
                                         texts.Return,    texts.ActualStocks, texts.ActualBonds,
                                         texts.ActualCash};
    if (!optimizer.HasHoldings) {
        for (int i = 0; i < optimizer.Portfolio.Funds.Count(); ++i) {
            WriteCsvRow(out, FundRow(optimizer.Portfolio.Funds.Items(i), optimizer.Amounts.Items(i).Value, total));
        }
        WriteCsvRow(out, totalRow);
        return;
    }
    Extended held = 0.0L;
    Extended traded = 0.0L;
    for (const TPlanFund& fund : PlanOf(optimizer).Funds) {
        std::vector<std::string> row = FundRow(*fund.Fund, fund.After, total);
        row.insert(row.end(), {FormatFloat(DollarPattern, fund.Held), FormatFloat(DollarPattern, fund.Trade())});
        WriteCsvRow(out, row);
        held += Extended(fund.Held);
        traded += fund.Trade();
    }
    totalRow.insert(totalRow.end(), {FormatFloat(DollarPattern, held), FormatFloat(DollarPattern, traded)});
    WriteCsvRow(out, totalRow);
}
