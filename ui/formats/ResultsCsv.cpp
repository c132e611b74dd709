// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ResultsCsv.h"

#include "formats/CsvText.h"
#include "logic/MainTexts.h"
#include "logic/ResultTexts.h"
#include "portfolio/NumberFormat.h"

namespace {

constexpr std::string_view SharePattern = "##0.#%";
constexpr std::string_view PercentPattern = "0.0%;-0.0%";

} // namespace

void PrintResultsCsv(std::ostream& out, const TPortfolioOptimizer& optimizer) {
    WriteCsvRow(out, {"name", "amount", "share of total", "return", "stocks", "bonds", "cash"});
    const Extended total = optimizer.TotalInvested;
    for (int i = 0; i < optimizer.Portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = optimizer.Portfolio.Funds.Items(i);
        const Extended amount = optimizer.Amounts.Items(i).Value;
        WriteCsvRow(
            out,
            {fund.Name.str(), FormatFloat(DollarPattern, amount), FormatFloat(SharePattern, amount * 100.0L / total),
             FundReturnText(fund.Return), FormatFloat(PercentPattern, fund.Allocation.Stocks),
             FormatFloat(PercentPattern, fund.Allocation.Bonds), FormatFloat(PercentPattern, fund.Allocation.Cash)});
    }
    const TResultTexts texts = ResultTextsOf(optimizer, ",");
    WriteCsvRow(out, {"Total", texts.Amount, FormatFloat(SharePattern, 100.0L), texts.Return, texts.ActualStocks,
                      texts.ActualBonds, texts.ActualCash});
}
