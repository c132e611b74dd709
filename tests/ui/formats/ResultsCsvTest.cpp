// SPDX-License-Identifier: GPL-3.0-or-later
// The results as a table for a spreadsheet: every fund that took part in fund order, also those
// the window leaves out, each with its share of the total, then the totals.
#include "formats/ResultsCsv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SolvedOptimizer.h"

namespace {

void SetFund(TPortfolioOptimizer& optimizer, int index, double fundReturn, Extended stocks, Extended bonds,
             Extended cash) {
    TFundInfo& fund = optimizer.Portfolio.Funds.Items(index);
    fund.Return = fundReturn;
    fund.Allocation.Stocks = stocks;
    fund.Allocation.Bonds = bonds;
    fund.Allocation.Cash = cash;
}

TEST(ResultsCsv, WritesEveryFundInFundOrderAndTheTotals) {
    TSolvedOptimizer solved({{"Stock, Index", 7500.0L}, {"Cash \"Reserve\"", 2500.0L}, {"Tiny", 0.4L}});
    SetFund(solved.Optimizer, 0, 9.5, 100.0L, 0.0L, 0.0L);
    SetFund(solved.Optimizer, 1, -1.25, 0.0L, 81.0L, 19.0L);
    SetFund(solved.Optimizer, 2, 3.0, 33.3L, 33.3L, 33.4L);
    std::ostringstream out;

    PrintResultsCsv(out, solved.Optimizer);

    EXPECT_EQ(out.str(),
              "name,amount,share of total,return,stocks,bonds,cash\n"
              "\"Stock, Index\",\"$7,500\",75%,9.5%,100.0%,0.0%,0.0%\n"
              "\"Cash \"\"Reserve\"\"\",\"$2,500\",25%,-1.3%,0.0%,81.0%,19.0%\n"
              "Tiny,$0,0%,3.0%,33.3%,33.3%,33.4%\n"
              "Total,\"$10,000\",100%,8.4%,79.8%,20.3%,0.0%\n");
}

} // namespace
