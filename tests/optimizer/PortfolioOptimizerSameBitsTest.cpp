// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis must come out the same to the last bit whether the solver works on its workspace
// or through the reference steps: amounts, totals, split, notes and the final tableau.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "TableauPrograms.h"
#include "TypedPortfolios.h"
#include "optimizer/PortfolioOptimizer.h"
#include "optimizer/ReturnLimits.h"

namespace {

struct TPortfolioCase {
    const char* name;
    int funds;
    Extended stocks;
    Extended bonds;
    Extended cash;
    int minimumEvery;            // one fund in this many has a minimum set
    bool onTheGoalSplit = false; // every fund holds the goal's split, with no cash
    int maxFundShare = 0;        // the cap on one fund's share: the solver's bounds
};

void PrintTo(const TPortfolioCase& c, std::ostream* os) { *os << c.name; }

// Funds with whole-number splits, a few of them alike, so that both ratio ties (the minimum
// rows of right-hand side 0) and entering ties (equal returns) occur.
TPortfolioInfo Generate(const TPortfolioCase& c) {
    std::mt19937 random(std::uint32_t(c.funds));
    auto below = [&random](std::uint32_t n) { return random() % n; };
    TPortfolioInfo portfolio;
    portfolio.Invested = 250000;
    portfolio.ToInvest = 50000;
    SetGoal(portfolio, c.stocks, c.bonds, c.cash);
    for (int i = 0; i < c.funds; ++i) {
        const Extended stocks = c.onTheGoalSplit ? c.stocks : Extended(below(5) * 25);
        const Extended bonds = c.onTheGoalSplit ? c.bonds : Extended(below(5 - std::uint32_t(stocks / 25)) * 25);
        AddFund(portfolio, "Fund " + std::to_string(i), double(2 + below(8)) * 1.5, stocks, bonds,
                100.0L - stocks - bonds);
        TFundInfo& fund = portfolio.Funds.Items(i);
        fund.HasMinimum = below(std::uint32_t(c.minimumEvery)) == 0;
        fund.Minimum = Extended(100 * (1 + below(5)));
        fund.Selected = below(8) != 0;
    }
    portfolio.MaxFundShare = c.maxFundShare;
    return portfolio;
}

std::vector<Real6Bytes> Figures(const TPortfolioOptimizer& optimizer) {
    std::vector<Real6Bytes> figures;
    for (Real6 value : {optimizer.TotalInvested, optimizer.OptimizedReturn, optimizer.ActualStocks,
                        optimizer.ActualBonds, optimizer.ActualCash}) {
        figures.push_back(value.Bytes());
    }
    for (int i = 0; i < optimizer.Amounts.Count(); ++i) {
        figures.push_back(optimizer.Amounts.Items(i).Value.Bytes());
    }
    return figures;
}

void ExpectSameAnalysis(const TPortfolioInfo& portfolio, bool stallRule, TRecordingMessages& messages,
                        TPortfolioOptimizer& workspace) {
    TPortfolioOptimizer reference(messages);
    reference.Solver.SkipZeros = false;
    if (!stallRule) {
        workspace.Solver.StalledRoundLimit = std::numeric_limits<int>::max();
        reference.Solver.StalledRoundLimit = std::numeric_limits<int>::max();
    }
    workspace.Portfolio.Assign(portfolio);
    reference.Portfolio.Assign(portfolio);
    const std::uint8_t result = workspace.Run();
    EXPECT_EQ(result, reference.Run());
    EXPECT_EQ(workspace.Solver.Status, reference.Solver.Status);
    EXPECT_EQ(workspace.Solver.Exchanges, reference.Solver.Exchanges);
    EXPECT_EQ(workspace.Notes, reference.Notes);
    EXPECT_TRUE(Figures(workspace) == Figures(reference));
    EXPECT_TRUE(ImageOf(workspace.Solver.Tableau) == ImageOf(reference.Solver.Tableau));
}

class SameBitsOnPortfoliosTest : public testing::TestWithParam<TPortfolioCase> {};

TEST_P(SameBitsOnPortfoliosTest, EitherWayTheSolverWorks) {
    TRecordingMessages messages;
    TPortfolioOptimizer workspace(messages);
    ExpectSameAnalysis(Generate(GetParam()), true, messages, workspace);
    EXPECT_TRUE(messages.Shown.empty());
}

const TPortfolioCase PortfolioCases[] = {
    {"FewFunds", 6, 60.0L, 30.0L, 10.0L, 3},
    {"ManyFunds", 90, 50.0L, 30.0L, 20.0L, 10},
    // A zero share reaches the optimizer as Epsilon: its asset-class row allows almost nothing,
    // and the minimums of funds that hold cash cannot be met.
    {"EpsilonShare", 80, 70.0L, 30.0L, Epsilon, 1000},
    {"EpsilonShareWithMinimums", 80, 70.0L, 30.0L, Epsilon, 20},
    {"EveryFundAMinimum", 70, 40.0L, 40.0L, 20.0L, 1},
    // The benchmarks' shape: goal 60/40/0, a minimum on about one fund in five. The reference steps
    // visit every cell at every exchange, so their time grows with the cube of the funds; the
    // command-line tests analyse a larger portfolio against its recorded results.
    {"ThreeHundredFunds", 300, 60.0L, 40.0L, Epsilon, 5},
    {"SixHundredFunds", 600, 60.0L, 40.0L, Epsilon, 5},
    // Funds on the goal's split tie the stocks and bonds rows in the ratio test of nearly every
    // exchange, mostly at a ratio larger than another row's.
    {"FundsOnTheGoalSplit", 300, 60.0L, 40.0L, Epsilon, 2, true},
    {"FundsOnTheGoalSplitEachAMinimum", 300, 60.0L, 40.0L, Epsilon, 1, true},
    // With a fund cap the minimums and the cap are bounds: flips, complemented rows, shifts.
    {"FundCap", 90, 50.0L, 30.0L, 20.0L, 4, false, 7},
    {"FundCapOnTheGoalSplit", 200, 60.0L, 40.0L, Epsilon, 2, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Portfolios, SameBitsOnPortfoliosTest, testing::ValuesIn(PortfolioCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The limits of a portfolio with a fund cap relax some programs from the optimum
// (TSimplexSolver::Reoptimize): the same bits in every relaxed figure either way.
TEST(SameBitsOnPortfoliosTest, LimitsWithAFundCapEitherWayTheSolverWorks) {
    int fromTheOptimum = 0;
    for (int cap : {4, 7, 20}) {
        SCOPED_TRACE(cap);
        TRecordingMessages messages;
        TPortfolioOptimizer workspace(messages);
        TPortfolioOptimizer reference(messages);
        reference.Solver.SkipZeros = false;
        const TPortfolioInfo portfolio = Generate({"FundCap", 120, 50.0L, 30.0L, 20.0L, 3, false, cap});
        workspace.Portfolio.Assign(portfolio);
        reference.Portfolio.Assign(portfolio);
        ASSERT_EQ(workspace.Run(), TPortfolioOptimizer::ResultSolved);
        ASSERT_EQ(reference.Run(), TPortfolioOptimizer::ResultSolved);
        const TReturnLimits ours = FindReturnLimits(workspace, messages);
        const TReturnLimits theirs = FindReturnLimits(reference, messages);
        ASSERT_EQ(ours.Limits.size(), theirs.Limits.size());
        for (std::size_t i = 0; i < ours.Limits.size(); ++i) {
            const TReturnLimit& a = ours.Limits[i];
            const TReturnLimit& b = theirs.Limits[i];
            EXPECT_EQ(a.Binds, b.Binds) << i;
            EXPECT_EQ(a.RelaxedResult, b.RelaxedResult) << i;
            EXPECT_EQ(a.AnalysedAfresh, b.AnalysedAfresh) << i;
            EXPECT_EQ(a.RelaxedObjective.Bytes(), b.RelaxedObjective.Bytes()) << i;
            EXPECT_EQ(a.RelaxedReturn.Bytes(), b.RelaxedReturn.Bytes()) << i;
            fromTheOptimum += a.AnalysedAfresh ? 1 : 0;
        }
    }
    EXPECT_GT(fromTheOptimum, 0);
}

// Where a guard ends the solve: the stall rule at the optimum, or without it the exchange limit.
TEST(SameBitsWhereTheGuardsEndTheSolve, OnTheStalledExample) {
    for (bool stallRule : {true, false}) {
        SCOPED_TRACE(stallRule);
        TRecordingMessages messages;
        TPortfolioOptimizer workspace(messages);
        TPortfolioInfo portfolio;
        FillStalledPhaseOneExample(portfolio);
        ExpectSameAnalysis(portfolio, stallRule, messages, workspace);
        EXPECT_EQ(workspace.Solver.Status,
                  stallRule ? TSimplexSolver::StatusOptimum : TSimplexSolver::StatusInfeasible);
    }
}

// Where phase 1 ends a little below zero and the rounding remainder of the minimum is cleared.
TEST(SameBitsWhereTheGuardsEndTheSolve, WherePhaseOneEndsBelowZero) {
    TRecordingMessages messages;
    TPortfolioOptimizer workspace(messages);
    TPortfolioInfo portfolio;
    FillMinimumOnTheGoalExample(portfolio);
    ExpectSameAnalysis(portfolio, true, messages, workspace);
    EXPECT_EQ(workspace.Solver.Status, TSimplexSolver::StatusOptimum);
}

// Typed portfolios until a few of them have reached the stall rule.
TEST(SameBitsWhereTheGuardsEndTheSolve, OnTypedPortfolios) {
    TTypedPortfolios portfolios(20261222);
    int stalled = 0;
    for (int run = 0; run < 20000 && stalled < 3; ++run) {
        SCOPED_TRACE(run);
        TRecordingMessages messages;
        TPortfolioOptimizer workspace(messages);
        ExpectSameAnalysis(portfolios.Next(), true, messages, workspace);
        if (workspace.Solver.StalledRounds > workspace.Solver.StalledRoundLimit) {
            ++stalled;
        }
    }
    EXPECT_EQ(stalled, 3);
}

} // namespace
