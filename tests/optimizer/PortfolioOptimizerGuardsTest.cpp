// SPDX-License-Identifier: GPL-3.0-or-later
// The two guards of the solve on whole analyses: a phase 1 that rounding keeps stalled ends at
// the optimum, a solve that still goes round ends with no optimum after its exchange limit, and
// analyses of portfolios as users type them come nowhere near either guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "TypedPortfolios.h"
#include "optimizer/PortfolioOptimizer.h"

namespace {

class PortfolioOptimizerGuardsTest : public testing::Test {
protected:
    TRecordingMessages messages;
    TPortfolioOptimizer optimizer{messages};
    const TSimplexSolver& solver = optimizer.Solver;

    // The whole amount in fund A, nothing in B, and no message on the way.
    void ExpectAllInFundA(Extended amount, double expectedReturn) const {
        ASSERT_EQ(optimizer.Amounts.Count(), 2);
        EXPECT_EQ(Extended(optimizer.Amounts.Items(0).Value), amount);
        EXPECT_EQ(Extended(optimizer.Amounts.Items(1).Value), 0.0L);
        EXPECT_NEAR(double(Extended(optimizer.OptimizedReturn)), expectedReturn, 1e-9);
        EXPECT_TRUE(messages.Shown.empty());
    }
};

// Fund A at its minimum fills the stocks share exactly, B has no room left, and the money the
// optimum leaves unplaced goes to A.
TEST_F(PortfolioOptimizerGuardsTest, StalledPhaseOneEndsAtTheOptimum) {
    FillStalledPhaseOneExample(optimizer.Portfolio);

    ASSERT_EQ(optimizer.Run(), 0);

    EXPECT_GT(solver.StalledRounds, solver.StalledRoundLimit);
    EXPECT_LT(solver.Exchanges, solver.ExchangeLimit());
    EXPECT_NEAR(double(solver.Tableau.Get(1, 1)), 9999900 * 0.1049, 1e-4); // A at its minimum
    ExpectAllInFundA(12099879.0L, 10.49);
}

// Phase 1 ends with its objective below -Epsilon but within four units of the last place of the
// largest right-hand side: feasible. A holds its minimum and takes the money left over.
TEST_F(PortfolioOptimizerGuardsTest, RoundingBelowZeroInPhaseOneEndsAtTheOptimum) {
    FillMinimumOnTheGoalExample(optimizer.Portfolio);

    ASSERT_EQ(optimizer.Run(), 0);

    EXPECT_EQ(solver.Status, TSimplexSolver::StatusOptimum);
    ExpectAllInFundA(9500000.0L, 7.5);
}

// The example's shape over totals of a million to twenty: A's minimum, 80 % of the total, puts
// exactly the goal's stocks and bonds amounts into A, so every one of them has a solution, with A
// at its minimum (the rounding of the amounts aside) and the rest spread onto it.
TEST(PortfolioOptimizerGuards, MinimumsExactlyOnTheGoalAmountsAreMet) {
    for (std::int32_t total = 1000000; total <= 19999990; total += 37995) {
        SCOPED_TRACE(total);
        TRecordingMessages messages;
        TPortfolioOptimizer optimizer(messages);
        FillMinimumOnTheGoalExample(optimizer.Portfolio);
        optimizer.Portfolio.Invested = std::min(total, 9999999);
        optimizer.Portfolio.ToInvest = total - optimizer.Portfolio.Invested;
        const Extended minimum = Extended(total) * 0.8L;
        optimizer.Portfolio.Funds.Items(0).Minimum = minimum;
        ASSERT_EQ(optimizer.Run(), 0);
        EXPECT_GE(double(Extended(optimizer.Amounts.Items(0).Value)), double(minimum) - 1e-4);
    }
}

TEST_F(PortfolioOptimizerGuardsTest, WithoutTheStallRuleTheExchangeLimitEndsTheSolve) {
    FillStalledPhaseOneExample(optimizer.Portfolio);
    optimizer.Solver.StalledRoundLimit = std::numeric_limits<int>::max();

    EXPECT_EQ(optimizer.Run(), 1);

    EXPECT_EQ(solver.Status, TSimplexSolver::StatusInfeasible);
    EXPECT_EQ(solver.Exchanges, solver.ExchangeLimit());
    EXPECT_EQ(solver.ExchangeLimit(), 100 * (5 + 2 + 2));
    EXPECT_EQ(optimizer.Amounts.Count(), 0);
}

// What the guards leave alone: solves that end by their own steps stall at most half as often as
// the stall rule allows and make at most twice as many exchanges as the tableau has rows and
// columns, a fiftieth of the exchange limit. The few that stall on for good reach the optimum
// through the stall rule. The figures go into the test's XML report.
TEST(PortfolioOptimizerGuards, LeaveTypedPortfoliosAlone) {
    TTypedPortfolios portfolios(20261222);
    int analysed = 0;
    int stoppedByStallRule = 0;
    int mostStalledRounds = 0;
    double mostExchangesPerLine = 0;
    for (int run = 0; run < 20000; ++run) {
        SCOPED_TRACE(run);
        const TPortfolioInfo portfolio = portfolios.Next();
        TRecordingMessages messages;
        if (portfolio.Funds.MinimumTotal() > portfolio.TotalInvestment() || !portfolio.CheckMinimums(messages)) {
            continue; // the analyze command refuses it before any solve
        }
        TPortfolioOptimizer optimizer(messages);
        optimizer.Portfolio.Assign(portfolio);
        optimizer.Run();
        const TSimplexSolver& solver = optimizer.Solver;
        ++analysed;
        EXPECT_LT(solver.Exchanges, solver.ExchangeLimit());
        if (solver.StalledRounds > solver.StalledRoundLimit) {
            ++stoppedByStallRule;
            EXPECT_EQ(solver.Status, TSimplexSolver::StatusOptimum);
            continue;
        }
        const double lines = double(solver.M + solver.N + 2);
        EXPECT_LE(solver.StalledRounds, solver.StalledRoundLimit / 2);
        EXPECT_LE(double(solver.Exchanges), 2 * lines);
        mostStalledRounds = std::max(mostStalledRounds, solver.StalledRounds);
        mostExchangesPerLine = std::max(mostExchangesPerLine, double(solver.Exchanges) / lines);
    }
    EXPECT_GT(analysed, 5000);
    EXPECT_GT(stoppedByStallRule, 0) << "no portfolio exercised the stall rule";
    testing::Test::RecordProperty("analysed", analysed);
    testing::Test::RecordProperty("stoppedByStallRule", stoppedByStallRule);
    testing::Test::RecordProperty("mostStalledRounds", mostStalledRounds);
    testing::Test::RecordProperty("mostExchangesPerLine", std::to_string(mostExchangesPerLine));
}

} // namespace
