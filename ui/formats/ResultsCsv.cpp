// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ResultsCsv.h"

#include "formats/CsvText.h"
#include "logic/MainTexts.h"
#include "logic/ResultTexts.h"
#include "optimizer/AllocationModel.h"
#include "optimizer/HoldingsPlan.h"
#include "portfolio/NumberFormat.h"

namespace {

// Writes a solved analysis to a stream as CSV rows: the header, the fund rows, Total, then a row
// for each cap that is set. Fund rows come from the portfolio's funds, or from the plan when there
// are holdings, and both kinds start with the cells of FundRow. TCapColumns then appends its cell,
// so it has to run after the held and trade cells are in place. The header's final size is handed
// to WriteCaps, which keeps the cap rows as wide as the others.
constexpr std::string_view SharePattern = "##0.#%";
constexpr std::string_view PercentPattern = "0.0%;-0.0%";
constexpr std::string_view RiskPattern = "0.00";

// The share is worked out as a per cent figure before formatting: 2500 of a total of 10000 gives
// 25. The total is the divisor, so it must not be zero when a fund row is made.
std::vector<std::string> FundRow(const TFundInfo& fund, Extended amount, Extended total) {
    return {fund.Name.str(),
            FormatFloat(DollarPattern, amount),
            FormatFloat(SharePattern, amount * 100.0L / total),
            FundReturnText(fund.Return),
            FormatFloat(PercentPattern, fund.Allocation.Stocks),
            FormatFloat(PercentPattern, fund.Allocation.Bonds),
            FormatFloat(PercentPattern, fund.Allocation.Cash)};
}

// With a cap on the average risk the table ends in a column of risk scores; each cap that is set
// has a row after Total with the cap in the column it limits.
class TCapColumns {
public:
    explicit TCapColumns(const TPortfolioOptimizer& optimizer) : portfolio_(optimizer.Portfolio) {
        // The average covers all amounts, so it is worked out once here and kept for the Total
        // row. With the cap off it stays empty, and Add drops it.
        if (portfolio_.MaxAverageRisk != 0) {
            average_ =
                FormatFloat(RiskPattern, TAllocationModel(portfolio_).CapsReached(optimizer.Amounts).AverageRisk);
        }
    }

    void Header(std::vector<std::string>& row) const { Add(row, "risk score"); }
    void Fund(std::vector<std::string>& row, const TFundInfo& fund) const {
        Add(row, std::to_string(TAllocationModel::AnalysedRiskScore(fund)));
    }
    void Total(std::vector<std::string>& row) const { Add(row, average_); }

    void WriteCaps(std::ostream& out, std::size_t width) const {
        if (portfolio_.MaxFundShare != 0) {
            std::vector<std::string> row(width);
            // The cap in dollars too: it is a share of the whole total, which is more than the
            // shares above add up to where money stays unplaced.
            row[0] = "At most in one fund";
            row[1] = FormatFloat(
                DollarPattern, TAllocationModel::FundCapAmount(portfolio_.MaxFundShare, portfolio_.TotalInvestment()));
            row[2] = FormatFloat(SharePattern, portfolio_.MaxFundShare);
            WriteCsvRow(out, row);
        }
        if (portfolio_.MaxAverageRisk != 0) {
            std::vector<std::string> row(width);
            // Header appended the risk column under this same condition, so the last cell is the
            // risk score whether or not held and trade stand before it.
            row.front() = "Average risk at most";
            // The cap is kept in tenths: 35 is written as 3.50.
            row.back() = FormatFloat(RiskPattern, portfolio_.MaxAverageRisk / 10.0L);
            WriteCsvRow(out, row);
        }
    }

private:
    // Header, fund rows and Total all pass through this one test, so they gain the column together
    // or not at all.
    void Add(std::vector<std::string>& row, const std::string& text) const {
        if (portfolio_.MaxAverageRisk != 0) {
            row.push_back(text);
        }
    }

    // A reference into the optimizer, which must outlive this object.
    const TPortfolioInfo& portfolio_;
    std::string average_;
};

} // namespace

void PrintResultsCsv(std::ostream& out, const TPortfolioOptimizer& optimizer) {
    std::vector<std::string> header = {"name", "amount", "share of total", "return", "stocks", "bonds", "cash"};
    if (optimizer.HasHoldings) {
        header.insert(header.end(), {"held", "trade"});
    }
    const TCapColumns caps(optimizer);
    caps.Header(header);
    WriteCsvRow(out, header);
    const Extended total = optimizer.TotalInvested;
    const TResultTexts texts = ResultTextsOf(optimizer, ",");
    std::vector<std::string> totalRow = {"Total",         texts.Amount,       FormatFloat(SharePattern, 100.0L),
                                         texts.Return,    texts.ActualStocks, texts.ActualBonds,
                                         texts.ActualCash};
    if (!optimizer.HasHoldings) {
        for (int i = 0; i < optimizer.Portfolio.Funds.Count(); ++i) {
            const TFundInfo& fund = optimizer.Portfolio.Funds.Items(i);
            std::vector<std::string> row = FundRow(fund, optimizer.Amounts.Items(i).Value, total);
            caps.Fund(row, fund);
            WriteCsvRow(out, row);
        }
        caps.Total(totalRow);
        WriteCsvRow(out, totalRow);
        caps.WriteCaps(out, header.size());
        return;
    }
    // The sums add the unrounded figures and are formatted once, so they can differ a little from
    // the sum of the cells shown.
    Extended held = 0.0L;
    Extended traded = 0.0L;
    for (const TPlanFund& fund : PlanOf(optimizer).Funds) {
        std::vector<std::string> row = FundRow(*fund.Fund, fund.After, total);
        row.insert(row.end(), {FormatFloat(DollarPattern, fund.Held), FormatFloat(DollarPattern, fund.Trade())});
        caps.Fund(row, *fund.Fund);
        WriteCsvRow(out, row);
        held += Extended(fund.Held);
        traded += fund.Trade();
    }
    totalRow.insert(totalRow.end(), {FormatFloat(DollarPattern, held), FormatFloat(DollarPattern, traded)});
    caps.Total(totalRow);
    WriteCsvRow(out, totalRow);
    caps.WriteCaps(out, header.size());
}
