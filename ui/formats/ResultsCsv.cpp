// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ResultsCsv.h"

#include <string>
#include <vector>

#include "formats/CsvText.h"
#include "logic/MainTexts.h"
#include "logic/ResultTexts.h"
#include "optimizer/AllocationModel.h"
#include "portfolio/NumberFormat.h"

namespace {

constexpr std::string_view DollarPattern = "$,0;$-,0";
constexpr std::string_view SharePattern = "##0.#%";
constexpr std::string_view PercentPattern = "0.0%;-0.0%";
constexpr std::string_view RiskPattern = "0.00";

} // namespace

void PrintResultsCsv(std::ostream& out, const TPortfolioOptimizer& optimizer) {
    const TPortfolioInfo& portfolio = optimizer.Portfolio;
    const bool riskCap = portfolio.MaxAverageRisk != 0;
    std::vector<std::string> header = {"name", "amount", "share of total", "return", "stocks", "bonds", "cash"};
    if (riskCap) {
        header.emplace_back("risk score");
    }
    WriteCsvRow(out, header);
    const Extended total = optimizer.TotalInvested;
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        const Extended amount = optimizer.Amounts.Items(i).Value;
        std::vector<std::string> row = {fund.Name.str(),
                                        FormatFloat(DollarPattern, amount),
                                        FormatFloat(SharePattern, amount * 100.0L / total),
                                        FundReturnText(fund.Return),
                                        FormatFloat(PercentPattern, fund.Allocation.Stocks),
                                        FormatFloat(PercentPattern, fund.Allocation.Bonds),
                                        FormatFloat(PercentPattern, fund.Allocation.Cash)};
        if (riskCap) {
            row.push_back(std::to_string(fund.RiskScore));
        }
        WriteCsvRow(out, row);
    }
    const TResultTexts texts = ResultTextsOf(optimizer, ",");
    std::vector<std::string> totals = {"Total",         texts.Amount,       FormatFloat(SharePattern, 100.0L),
                                       texts.Return,    texts.ActualStocks, texts.ActualBonds,
                                       texts.ActualCash};
    if (riskCap) {
        totals.push_back(
            FormatFloat(RiskPattern, TAllocationModel(portfolio).CapsReached(optimizer.Amounts).AverageRisk));
    }
    WriteCsvRow(out, totals);
    // The caps as rows of their own, each in the column it limits.
    if (portfolio.MaxFundShare != 0) {
        std::vector<std::string> cap = {
            "At most in one fund", "", FormatFloat(SharePattern, portfolio.MaxFundShare), "", "", "", ""};
        if (riskCap) {
            cap.emplace_back();
        }
        WriteCsvRow(out, cap);
    }
    if (riskCap) {
        WriteCsvRow(out, {"Average risk at most", "", "", "", "", "", "",
                          FormatFloat(RiskPattern, portfolio.MaxAverageRisk / 10.0L)});
    }
}
