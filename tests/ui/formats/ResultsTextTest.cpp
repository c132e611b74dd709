// SPDX-License-Identifier: GPL-3.0-or-later
// The results as text: the window's figures, the funds of more than $1 sorted by name as the
// window's list sorts them, names padded by characters rather than bytes, and the notes.
#include "formats/ResultsText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SolvedOptimizer.h"

namespace {

std::string TextOf(const TPortfolioOptimizer& optimizer) {
    std::ostringstream out;
    PrintResults(out, optimizer);
    return out.str();
}

TEST(ResultsText, ShowsTheWindowsFiguresAndItsListOfFunds) {
    // In byte order "Zeta" would come first and "Ärger" last; a $1 fund is not in the window's list.
    TSolvedOptimizer solved(
        {{"Zeta Growth", 5000.4L}, {"alpha Bond", 3000.0L}, {"Left Out", 1.0L}, {"Ärger Fonds", 1999.6L}});
    solved.Optimizer.Notes = {"Some of the funds have minimums."};

    EXPECT_EQ(TextOf(solved.Optimizer),
              "Allocation Goal   Growth\n"
              "Amount Invested   $10,001\n"
              "Maximum Return    8.4%\n"
              "\n"
              "            Actual   Desired\n"
              "Stocks       79.8%     80.0%\n"
              "Bonds        20.3%     20.0%\n"
              "Cash          0.0%      0.0%\n"
              "\n"
              "Fund Name                             Amount\n"
              "alpha Bond                            $3,000\n"
              "Ärger Fonds                           $2,000\n"
              "Zeta Growth                           $5,000\n"
              "\n"
              "Note\n"
              "Some of the funds have minimums.\n");
}

TEST(ResultsText, TheLongestNameKeepsItsAmountApart) {
    const std::string longest(30, 'W');
    TSolvedOptimizer solved({{longest, 9999999.0L}, {"B", 2.0L}});

    const std::string text = TextOf(solved.Optimizer);

    EXPECT_NE(text.find("\n" + longest + "    $9,999,999\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nB" + std::string(31, ' ') + "          $2\n"), std::string::npos) << text;
}

} // namespace
