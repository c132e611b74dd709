// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/ReturnLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "GlpkProgram.h"
#include "PortfolioFixtures.h"
#include "RecordingMessages.h"

namespace {

struct TExplained {
    TRecordingMessages Messages;
    TPortfolioInfo Analysed; // the optimizer's portfolio: selected funds, zero goal shares as Epsilon
    std::optional<TReturnLimits> Limits;
    // The return of the optimum's own amounts: the analysis's return, but under a fund cap, whose
    // spread need not be in proportion, the return of the amounts before the spread.
    Real6 OptimumReturn = 0.0L;
};

// Analyses a portfolio that passes the analysis's checks of the minimums as the analysis does and,
// when solved, finds its return limits.
void Explain(const TPortfolioInfo& given, TExplained& explained,
             TRelaxedSolve minimums = TRelaxedSolve::FromFinalTableau) {
    if (given.Funds.MinimumTotal() > given.TotalInvestment() || !given.CheckMinimums(explained.Messages) ||
        !given.CheckCaps(explained.Messages)) {
        return;
    }
    TPortfolioOptimizer optimizer(explained.Messages);
    optimizer.Portfolio.Assign(given);
    TAssetInfo& goal = optimizer.Portfolio.Goal;
    for (Real6* share : {&goal.Stocks, &goal.Bonds, &goal.Cash}) {
        *share = AnalysedShare(*share);
    }
    if (optimizer.Run() == TPortfolioOptimizer::ResultSolved) {
        explained.Analysed.Assign(optimizer.Portfolio);
        explained.Limits = FindReturnLimits(optimizer, explained.Messages, minimums);
        TPortfolioOptimizer unspread(explained.Messages);
        unspread.Portfolio.Assign(optimizer.Portfolio);
        unspread.DistributeRemainder = false;
        explained.OptimumReturn = given.MaxFundShare == 0 || unspread.Run() != TPortfolioOptimizer::ResultSolved
                                      ? optimizer.OptimizedReturn
                                      : unspread.OptimizedReturn;
    }
}

const TReturnLimit* FindLimit(const TReturnLimits& limits, TLimitKind kind, int index) {
    for (const TReturnLimit& limit : limits.Limits) {
        if (limit.Kind == kind && limit.Index == index) {
            return &limit;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The steps of the relaxations.

struct TRaisedGoalCase {
    const char* Name;
    Extended Stocks, Bonds, Cash;
    int Raised;
    bool Possible;
    Extended RaisedStocks, RaisedBonds, RaisedCash; // Epsilon stands for a share of 0
};

void PrintTo(const TRaisedGoalCase& row, std::ostream* out) { *out << row.Name; }

class GoalWithCapRaisedTest : public ::testing::TestWithParam<TRaisedGoalCase> {};

TEST_P(GoalWithCapRaisedTest, GivesUpThePointInProportion) {
    const TRaisedGoalCase& c = GetParam();
    TAssetInfo goal;
    goal.Name = "Custom";
    goal.Stocks = c.Stocks;
    goal.Bonds = c.Bonds;
    goal.Cash = c.Cash;
    const std::optional<TAssetInfo> raised = GoalWithCapRaised(goal, c.Raised);
    ASSERT_EQ(raised.has_value(), c.Possible);
    if (!c.Possible) {
        return;
    }
    EXPECT_EQ(raised->Name.str(), "Custom");
    const Real6 expected[] = {c.RaisedStocks, c.RaisedBonds, c.RaisedCash};
    const Real6 got[] = {raised->Stocks, raised->Bonds, raised->Cash};
    Extended sum = 0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(double(Extended(got[k])), double(Extended(expected[k])), 1e-9) << "class " << k;
        sum += Extended(got[k]) == Extended(Epsilon) ? 0.0L : Extended(got[k]);
    }
    EXPECT_NEAR(double(sum), 100.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, GoalWithCapRaisedTest,
    ::testing::Values(TRaisedGoalCase{"Stocks402020", 40, 40, 20, 0, true, 41, 40 - 40.0L / 60, 20 - 20.0L / 60},
                      TRaisedGoalCase{"Cash603010", 60, 30, 10, 2, true, 60 - 60.0L / 90, 30 - 30.0L / 90, 11},
                      // A zero share gives up nothing and reaches the optimizer as Epsilon.
                      TRaisedGoalCase{"StocksWithZeroCash", 80, 20, 0, 0, true, 81, 19, Epsilon},
                      TRaisedGoalCase{"ZeroCashGivenAsEpsilon", 80, 20, Epsilon, 0, true, 81, 19, Epsilon},
                      TRaisedGoalCase{"ZeroCashRaised", 80, 20, 0, 2, true, 79.2L, 19.8L, 1},
                      TRaisedGoalCase{"AllInStocks", 100, 0, 0, 0, false, 0, 0, 0},
                      TRaisedGoalCase{"AllInStocksBondsRaised", 100, Epsilon, Epsilon, 1, true, 99, 1, Epsilon},
                      TRaisedGoalCase{"OthersUnderAPoint", 99.5L, 0.25L, 0.25L, 0, false, 0, 0, 0}),
    [](const auto& row) { return std::string(row.param.Name); });

struct TRelaxCase {
    const char* Name;
    TLimitKind Kind;
    std::optional<Extended> Minimum; // of the fund relaxed
    bool Possible;
    bool HasMinimumAfter;
    Extended MinimumAfter;
    int ToInvestAfter;
};

void PrintTo(const TRelaxCase& row, std::ostream* out) { *out << row.Name; }

class RelaxLimitTest : public ::testing::TestWithParam<TRelaxCase> {};

TEST_P(RelaxLimitTest, TakesOneStep) {
    const TRelaxCase& c = GetParam();
    TPortfolioInfo portfolio;
    FillFourFundExample(portfolio);
    portfolio.Funds.Items(3).HasMinimum = c.Minimum.has_value();
    portfolio.Funds.Items(3).Minimum = c.Minimum.value_or(500.0L);
    TReturnLimit limit{.Kind = c.Kind, .Index = c.Kind == TLimitKind::Minimum ? 3 : 0};
    ASSERT_EQ(RelaxLimit(portfolio, limit), c.Possible);
    const TFundInfo& fund = portfolio.Funds.Items(3);
    EXPECT_EQ(fund.HasMinimum, c.HasMinimumAfter);
    EXPECT_EQ(Extended(fund.Minimum), c.MinimumAfter);
    EXPECT_EQ(portfolio.ToInvest, c.ToInvestAfter);
    EXPECT_EQ(portfolio.Invested, 5000);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RelaxLimitTest,
    ::testing::Values(TRelaxCase{"MinimumAThousandLower", TLimitKind::Minimum, 2500.0L, true, true, 1500.0L, 5000},
                      TRelaxCase{"MinimumWithCents", TLimitKind::Minimum, 2500.25L, true, true, 1500.25L, 5000},
                      TRelaxCase{"MinimumOfAThousand", TLimitKind::Minimum, 1000.0L, true, true, 0.0L, 5000},
                      TRelaxCase{"MinimumUnderAThousandSwitchedOff", TLimitKind::Minimum, 999.5L, true, false, 999.5L,
                                 5000},
                      TRelaxCase{"MinimumUnderADollarSwitchedOff", TLimitKind::Minimum, 0.5L, true, false, 0.5L, 5000},
                      TRelaxCase{"ZeroMinimumHasNoStep", TLimitKind::Minimum, 0.0L, false, true, 0.0L, 5000},
                      TRelaxCase{"NoMinimumSet", TLimitKind::Minimum, std::nullopt, false, false, 500.0L, 5000},
                      TRelaxCase{"Total", TLimitKind::Total, std::nullopt, true, false, 500.0L, 6000}),
    [](const auto& row) { return std::string(row.param.Name); });

// ---------------------------------------------------------------------------------------------
// A portfolio worked out by hand: 10,000 in all, goal 60/30/10, A all stocks at 10 %, B all bonds
// at 6 %, C all cash at 3 % with a minimum of 500, D 60/40/0 at 8 % with a minimum of dMinimum.
// D earns less than the 60/40 mix of A and B (8.4 %), so the optimum holds D at its minimum d,
// fills the rest of the stocks and bonds caps with A and B and the cash cap with C. With caps S,
// B and C (per cent) of a total T, every cap binds and the amounts add up to T:
//   return = (8 d + 10 (S T/100 - 0.6 d) + 6 (B T/100 - 0.4 d) + 3 C T/100) / T.
Extended HandReturn(Extended s, Extended b, Extended c, Extended total, Extended d) {
    return (8 * d + 10 * (s * total / 100 - 0.6L * d) + 6 * (b * total / 100 - 0.4L * d) + 3 * c * total / 100) / total;
}

void ExplainHandPortfolio(Extended dMinimum, TExplained& explained,
                          TRelaxedSolve minimums = TRelaxedSolve::FromFinalTableau) {
    TPortfolioInfo portfolio;
    FillFourFundExample(portfolio);
    portfolio.Funds.Items(3).HasMinimum = true;
    portfolio.Funds.Items(3).Minimum = dMinimum;
    Explain(portfolio, explained, minimums);
}

struct THandCase {
    const char* Name;
    Extended DMinimum;
    TLimitKind Kind;
    int Index;
    std::function<Extended()> Relaxed; // the relaxed return worked out by hand
};

void PrintTo(const THandCase& row, std::ostream* out) { *out << row.Name; }

class HandWorkedLimitsTest : public ::testing::TestWithParam<THandCase> {};

TEST_P(HandWorkedLimitsTest, RelaxedReturnIsTheHandWorkedOne) {
    const THandCase& c = GetParam();
    for (TRelaxedSolve minimums : {TRelaxedSolve::FromFinalTableau, TRelaxedSolve::Resolve}) {
        TExplained explained;
        ExplainHandPortfolio(c.DMinimum, explained, minimums);
        ASSERT_TRUE(explained.Limits);
        const Extended now = HandReturn(60, 30, 10, 10000, c.DMinimum);
        EXPECT_NEAR(double(Extended(explained.Limits->Return)), double(now), 1e-9);
        const TReturnLimit* limit = FindLimit(*explained.Limits, c.Kind, c.Index);
        ASSERT_NE(limit, nullptr);
        EXPECT_TRUE(limit->Binds);
        ASSERT_TRUE(limit->HasEffect());
        EXPECT_NEAR(double(Extended(limit->RelaxedReturn)), double(c.Relaxed()), 1e-9);
        EXPECT_NEAR(double(Extended(limit->Effect)), double(c.Relaxed() - now), 1e-9);
        EXPECT_TRUE(explained.Messages.Shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HandWorkedLimitsTest,
    ::testing::Values(
        THandCase{"StocksCap", 5000, TLimitKind::ClassCap, 0,
                  [] { return HandReturn(61, 30 - 30.0L / 40, 10 - 10.0L / 40, 10000, 5000); }},
        THandCase{"BondsCap", 5000, TLimitKind::ClassCap, 1,
                  [] { return HandReturn(60 - 60.0L / 70, 31, 10 - 10.0L / 70, 10000, 5000); }},
        THandCase{"CashCap", 5000, TLimitKind::ClassCap, 2,
                  [] { return HandReturn(60 - 60.0L / 90, 30 - 30.0L / 90, 11, 10000, 5000); }},
        THandCase{"MinimumOfD", 5000, TLimitKind::Minimum, 3, [] { return HandReturn(60, 30, 10, 10000, 4000); }},
        THandCase{"MinimumUnderAThousand", 600, TLimitKind::Minimum, 3,
                  [] { return HandReturn(60, 30, 10, 10000, 0); }},
        THandCase{"MinimumUnderADollar", 0.5L, TLimitKind::Minimum, 3, [] { return HandReturn(60, 30, 10, 10000, 0); }},
        THandCase{"Total", 5000, TLimitKind::Total, 0, [] { return HandReturn(60, 30, 10, 11000, 5000); }}),
    [](const auto& row) { return std::string(row.param.Name); });

// A fund the optimum holds at 0 in its final basis, which a relaxation places: 10,000 in all,
// goal 50/25/25, E 0/50/50 at 2 % and F all cash at 1 % with a minimum of 2,500. F's minimum
// fills the cash cap, so E, half cash, gets nothing; the remainder goes to F and the return is
// 1 %. Every cash dollar a relaxation frees takes two dollars of E, and the remainder is spread in
// proportion, so the return is E's and F's amounts' weighted mean.
Extended PlacedReturn(Extended e, Extended f) { return (2 * e + f) / (e + f); }

struct TPlacedCase {
    const char* Name;
    TLimitKind Kind;
    int Index;
    Extended E, F; // the relaxed amounts worked out by hand
};

void PrintTo(const TPlacedCase& row, std::ostream* out) { *out << row.Name; }

class PlacesAFundAtZeroTest : public ::testing::TestWithParam<TPlacedCase> {};

TEST_P(PlacesAFundAtZeroTest, RelaxedReturnCountsTheNewlyPlacedFund) {
    const TPlacedCase& c = GetParam();
    TPortfolioInfo portfolio;
    portfolio.Invested = 10000;
    SetGoal(portfolio, 50, 25, 25);
    AddFund(portfolio, "E", 2.0, 0, 50, 50);
    AddFund(portfolio, "F", 1.0, 0, 0, 100, 2500.0L);
    for (TRelaxedSolve how : {TRelaxedSolve::FromFinalTableau, TRelaxedSolve::Resolve}) {
        TExplained explained;
        Explain(portfolio, explained, how);
        ASSERT_TRUE(explained.Limits);
        EXPECT_NEAR(double(Extended(explained.Limits->Return)), 1.0, 1e-9);
        const TReturnLimit* limit = FindLimit(*explained.Limits, c.Kind, c.Index);
        ASSERT_NE(limit, nullptr);
        EXPECT_TRUE(limit->Binds);
        ASSERT_TRUE(limit->HasEffect());
        EXPECT_NEAR(double(Extended(limit->RelaxedReturn)), double(PlacedReturn(c.E, c.F)), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, PlacesAFundAtZeroTest,
                         ::testing::Values(TPlacedCase{"CashCap", TLimitKind::ClassCap, 2, 200, 2500},
                                           TPlacedCase{"MinimumOfF", TLimitKind::Minimum, 1, 2000, 1500},
                                           TPlacedCase{"Total", TLimitKind::Total, 0, 500, 2500}),
                         [](const auto& row) { return std::string(row.param.Name); });

struct TSlackCase {
    const char* Name;
    Extended DMinimum;
    int Fund;
    Extended Room;
};

void PrintTo(const TSlackCase& row, std::ostream* out) { *out << row.Name; }

class SlackMinimumTest : public ::testing::TestWithParam<TSlackCase> {};

TEST_P(SlackMinimumTest, ShowsItsRoomAndNoEffect) {
    const TSlackCase& c = GetParam();
    TExplained explained;
    ExplainHandPortfolio(c.DMinimum, explained);
    ASSERT_TRUE(explained.Limits);
    const TReturnLimit* minimum = FindLimit(*explained.Limits, TLimitKind::Minimum, c.Fund);
    ASSERT_NE(minimum, nullptr);
    EXPECT_FALSE(minimum->Binds);
    EXPECT_FALSE(minimum->HasEffect());
    EXPECT_EQ(Extended(minimum->Effect), 0.0L);
    EXPECT_NEAR(double(Extended(minimum->Room)), double(c.Room), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Minimums, SlackMinimumTest,
                         ::testing::Values(
                             // C takes the whole cash cap of 1,000: 500 above its minimum.
                             TSlackCase{"BelowTheCashCap", 5000, 2, 500},
                             // D gets nothing, and a minimum of $0 asks for nothing.
                             TSlackCase{"ZeroMinimum", 0, 3, 0}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(ReturnLimitsTest, CostliestIsTheStocksCap) {
    TExplained explained;
    ExplainHandPortfolio(5000, explained);
    ASSERT_TRUE(explained.Limits);
    // 1 point of stocks adds 0.0475 %; D's dollar 0.00004 %, $1,000 more 0.018 %.
    ASSERT_TRUE(explained.Limits->Costliest);
    EXPECT_EQ(explained.Limits->Limits.at(*explained.Limits->Costliest).Kind, TLimitKind::ClassCap);
    EXPECT_EQ(explained.Limits->Limits.at(*explained.Limits->Costliest).Index, 0);
}

TEST(ReturnLimitsTest, FullCapCannotBeRaised) {
    TPortfolioInfo portfolio;
    portfolio.Invested = 10000;
    SetGoal(portfolio, 100, 0, 0);
    AddFund(portfolio, "A", 10.0, 100, 0, 0);
    AddFund(portfolio, "E", 5.0, 100, 0, 0);
    TExplained explained;
    Explain(portfolio, explained);
    ASSERT_TRUE(explained.Limits);
    const TReturnLimit* stocks = FindLimit(*explained.Limits, TLimitKind::ClassCap, 0);
    ASSERT_NE(stocks, nullptr);
    EXPECT_TRUE(stocks->Binds);
    EXPECT_FALSE(stocks->Relaxable);
    EXPECT_FALSE(stocks->HasEffect());
    EXPECT_EQ(Extended(stocks->Limit), 100.0L);
    EXPECT_EQ(Extended(FindLimit(*explained.Limits, TLimitKind::ClassCap, 1)->Limit), 0.0L);
}

// B's minimum fills the whole bonds cap of 3,000: a point more of stocks or cash takes bonds below
// it, and the relaxed program has no optimum.
TEST(ReturnLimitsTest, RaisedCapThatLeavesAMinimumNoRoom) {
    TPortfolioInfo portfolio;
    FillFourFundExample(portfolio);
    portfolio.Funds.Items(1).HasMinimum = true;
    portfolio.Funds.Items(1).Minimum = 3000.0L;
    TExplained explained;
    Explain(portfolio, explained);
    ASSERT_TRUE(explained.Limits);
    for (int k : {0, 2}) {
        const TReturnLimit* cap = FindLimit(*explained.Limits, TLimitKind::ClassCap, k);
        ASSERT_NE(cap, nullptr);
        EXPECT_TRUE(cap->Binds);
        EXPECT_TRUE(cap->Relaxable);
        EXPECT_EQ(cap->RelaxedResult, TPortfolioOptimizer::ResultNoOptimum) << k;
        EXPECT_FALSE(cap->HasEffect());
    }
    const TReturnLimit* bonds = FindLimit(*explained.Limits, TLimitKind::ClassCap, 1);
    EXPECT_TRUE(bonds->HasEffect());
    EXPECT_TRUE(explained.Messages.Shown.empty());
}

TEST(ReturnLimitsTest, NothingBindsWhenNothingEarns) {
    TPortfolioInfo portfolio;
    portfolio.Invested = 10000;
    SetGoal(portfolio, 60, 30, 10);
    AddFund(portfolio, "Loss", -2.0, 100, 0, 0);
    AddFund(portfolio, "Flat", 0.0, 0, 100, 0);
    TExplained explained;
    Explain(portfolio, explained);
    ASSERT_TRUE(explained.Limits);
    for (const TReturnLimit& limit : explained.Limits->Limits) {
        EXPECT_FALSE(limit.Binds) << int(limit.Kind) << " " << limit.Index;
    }
    EXPECT_FALSE(explained.Limits->Costliest);
}

// ---------------------------------------------------------------------------------------------
// Random portfolios against GLPK solving the same relaxed programs.

// Six-byte reals hold 40 significant bits; the rounding of every store over the exchanges of a
// solve leaves a few bits less: objectives and returns agree to 2^-32 of their size (README).
double Tolerance(double value) { return std::ldexp(std::fabs(value) + 1.0, -32); }

// The optimizer ends where no exchange gains more than Epsilon a unit, as GLPK's simplex ends
// within its own tolerance: near a tie it may stop a little short of the exact optimum. Its
// objectives and returns lie within 2^-26 of the exact ones (README).
double OptimumBound(double value) { return std::ldexp(std::fabs(value) + 1.0, -26); }

enum class TShape { Varied, Degenerate, Edge, Capped, GoalSplit };

const char* ShapeName(TShape shape) {
    switch (shape) {
    case TShape::Varied:
        return "Varied";
    case TShape::Degenerate:
        return "Degenerate";
    case TShape::Edge:
        return "Edge";
    case TShape::Capped:
        return "Capped";
    case TShape::GoalSplit:
        return "GoalSplit";
    }
    return "";
}

void PrintTo(TShape shape, std::ostream* out) { *out << ShapeName(shape); }

// Splits, returns and minimums at random. Varied: any whole-number split and returns in cents;
// Degenerate: a few splits and whole returns, many ties, where the final basis often holds
// variables at 0 and a dollar less of a minimum moves the optimum to another basis; Edge: as
// Degenerate, with goals that have zero shares and a first fund all in one class whose minimum is
// now and then exactly that class's goal amount; Capped: as Varied, every fund with a risk score,
// mostly with a cap on one fund's share that the funds can fill and a cap on the average risk at or
// above the lowest score, one of them now and then off.
// GoalSplit: every fund on the goal's split (60/40/0, Moderate Growth) with a $100 minimum and a
// return of 1 to 12 %, $9,999,999 in all; the stocks and bonds caps bind together, and rounding
// leaves one of their slacks basic a little below 0 in the optimum itself.
// fundCount 0: from 3 to 20 funds.
void FillRandomPortfolio(TPortfolioInfo& portfolio, std::uint32_t seed, TShape shape, int fundCount = 0) {
    std::mt19937 random(seed);
    auto below = [&random](std::uint32_t n) { return random() % n; };
    if (shape == TShape::GoalSplit) {
        portfolio.ToInvest = 9999999;
        SetGoal(portfolio, 60, 40, 0);
        fundCount = fundCount > 0 ? fundCount : 3 + int(below(18));
        for (int i = 0; i < fundCount; ++i) {
            AddFund(portfolio, "Fund " + std::to_string(i + 1), double(100 + below(1101)) / 100.0, 60, 40, 0, 100.0L);
        }
        return;
    }
    portfolio.Invested = std::int32_t(1000 + below(200000));
    portfolio.ToInvest = std::int32_t(below(50000));
    const Extended total = portfolio.TotalInvestment();
    std::uint32_t stocks = below(101);
    std::uint32_t bonds = below(101 - stocks);
    if (shape == TShape::Edge) {
        const std::uint32_t goals[][2] = {{60, 40}, {50, 0}, {100, 0}, {0, 100}, {0, 70}, {40, 40}};
        stocks = goals[below(6)][0];
        bonds = goals[below(6)][1];
        bonds = std::min(bonds, 100 - stocks);
    }
    SetGoal(portfolio, stocks, bonds, 100 - stocks - bonds);
    fundCount = fundCount > 0 ? fundCount : 3 + int(below(18));
    const std::uint32_t largestMinimum = std::uint32_t(total) / std::uint32_t(std::max(8, fundCount));
    const std::uint32_t splits[][3] = {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {60, 40, 0}, {50, 50, 0}, {0, 50, 50}};
    for (int i = 0; i < fundCount; ++i) {
        std::uint32_t s = 0;
        std::uint32_t b = 0;
        double expectedReturn = 0;
        if (shape == TShape::Varied) {
            s = below(101);
            b = below(101 - s);
            expectedReturn = double(100 + below(1400)) / 100.0;
        } else {
            const auto& split = splits[below(6)];
            s = split[0];
            b = split[1];
            expectedReturn = double(1 + below(4));
        }
        std::optional<Real6> cap; // the goal amount of the first Edge fund's one class
        if (shape == TShape::Edge && i == 0) {
            const std::uint32_t k = below(3);
            s = k == 0 ? 100 : 0;
            b = k == 1 ? 100 : 0;
            cap = TAllocationModel::ClassRightHandSides(portfolio.Goal, total).at(k);
        }
        // A minimum in a class the goal gives no room is refused by the checks.
        const bool outsideGoal =
            (s > 0 && stocks == 0) || (b > 0 && bonds == 0) || (s + b < 100 && stocks + bonds == 100);
        std::optional<Extended> minimum;
        if (below(3) == 0 && !(shape == TShape::Edge && outsideGoal)) {
            // Mostly small against the total, so that the checks pass; now and then under a dollar.
            minimum = below(8) == 0 ? Extended(below(100)) / 100 : Extended(1 + below(largestMinimum));
        }
        if (cap && Extended(*cap) > 0 && below(2) == 0) {
            minimum = Extended(*cap);
        }
        AddFund(portfolio, "Fund " + std::to_string(i + 1), expectedReturn, s, b, 100 - s - b, minimum);
        if (shape == TShape::Capped) {
            portfolio.Funds.Items(i).RiskScore = 1 + int(below(7));
        }
    }
    if (shape == TShape::Capped) {
        const int fewest = (100 + fundCount - 1) / fundCount; // the lowest cap the funds can fill
        portfolio.MaxFundShare = below(5) == 0 ? 0 : fewest + int(below(std::uint32_t(101 - fewest)));
        int lowest = 7;
        for (int i = 0; i < fundCount; ++i) {
            lowest = std::min(lowest, portfolio.Funds.Items(i).RiskScore);
        }
        portfolio.MaxAverageRisk = below(5) == 0 ? 0 : 10 * lowest + int(below(std::uint32_t(71 - 10 * lowest)));
    }
}

void ExplainRandomPortfolio(std::uint32_t seed, TShape shape, TExplained& explained,
                            TRelaxedSolve minimums = TRelaxedSolve::FromFinalTableau, int fundCount = 0) {
    TPortfolioInfo portfolio;
    FillRandomPortfolio(portfolio, seed, shape, fundCount);
    Explain(portfolio, explained, minimums);
}

// The program with the limit's row given more room, and no other change: what "does not bind"
// promises leaves GLPK's optimum where it is.
TGlpkSolution SolveWithMoreRoom(const TPortfolioInfo& analysed, const TReturnLimit& limit, double room) {
    TGlpkProgram program(analysed);
    if (TAllocationModel::IsOneLimit(limit.Kind)) { // every fund's row of the fund cap
        for (int fund = 0; fund < analysed.Funds.Count(); ++fund) {
            program.GiveRoom(limit.Kind, fund, room);
        }
    } else {
        program.GiveRoom(limit.Kind, limit.Index, room);
    }
    return program.Solve(TGlpkProgram::TArithmetic::Exact);
}

struct TGlpkCheck {
    int Portfolios = 0;      // analysed ones
    int Objectives = 0;      // relaxed objectives compared
    int Returns = 0;         // relaxed returns compared
    int BindingMinimums = 0; // among the relaxed objectives
    int BindingCaps = 0;     // fund and risk caps among them
    // The largest differences to the exact optimum, in units of Tolerance.
    double WorstObjective = 0.0;
    double WorstReturn = 0.0;
};

// The limits against GLPK's exact (rational) optimum of the same programs. The return is the
// amounts' weighted mean: a program with several optima (ties of returns and splits) has as many
// returns, and the optimizer may stop at another one than GLPK, with the same objective; so the
// returns are compared where the exact optimum is the only one.
void CheckAgainstGlpk(const TExplained& explained, TGlpkCheck& check, const std::string& where) {
    constexpr auto exact = TGlpkProgram::TArithmetic::Exact;
    const TPortfolioInfo& analysed = explained.Analysed;
    const TGlpkSolution now = TGlpkProgram(analysed).Solve(exact);
    ASSERT_TRUE(now.Solved) << where;
    const double nowReturn = now.Return(analysed);
    const TReturnLimits& limits = *explained.Limits;
    if (now.Unique) {
        EXPECT_NEAR(double(Extended(explained.OptimumReturn)), nowReturn, OptimumBound(nowReturn)) << where;
    }
    ++check.Portfolios;

    for (const TReturnLimit& limit : limits.Limits) {
        const std::string what =
            where + " limit kind " + std::to_string(int(limit.Kind)) + " index " + std::to_string(limit.Index);
        if (!limit.Binds) {
            EXPECT_FALSE(limit.HasEffect()) << what;
            EXPECT_EQ(Extended(limit.Effect), 0.0L) << what;
            if (limit.Kind != TLimitKind::Total) {
                const TGlpkSolution roomier = SolveWithMoreRoom(analysed, limit, 100.0);
                ASSERT_TRUE(roomier.Solved) << what;
                EXPECT_NEAR(roomier.Objective, now.Objective, Tolerance(now.Objective)) << what;
            } else {
                // No cap binds: a larger total changes nothing either.
                TPortfolioInfo relaxed;
                relaxed.Assign(analysed);
                ASSERT_TRUE(RelaxLimit(relaxed, limit));
                EXPECT_NEAR(TGlpkProgram(relaxed).Solve(exact).Objective, now.Objective, Tolerance(now.Objective))
                    << what;
            }
            continue;
        }
        if (!limit.Relaxable) {
            continue;
        }
        TPortfolioInfo relaxed;
        relaxed.Assign(analysed);
        ASSERT_TRUE(RelaxLimit(relaxed, limit)) << what;
        const TGlpkSolution theirs = TGlpkProgram(relaxed).Solve(exact);
        EXPECT_EQ(limit.RelaxedResult == TPortfolioOptimizer::ResultSolved, theirs.Solved) << what;
        if (!limit.HasEffect() || !theirs.Solved) {
            continue;
        }
        const double objectiveGap = std::fabs(double(Extended(limit.RelaxedObjective)) - theirs.Objective);
        EXPECT_LE(objectiveGap, OptimumBound(theirs.Objective)) << what;
        check.WorstObjective = std::max(check.WorstObjective, objectiveGap / Tolerance(theirs.Objective));
        ++check.Objectives;
        check.BindingMinimums += limit.Kind == TLimitKind::Minimum ? 1 : 0;
        check.BindingCaps += limit.Kind == TLimitKind::FundCap || limit.Kind == TLimitKind::RiskCap ? 1 : 0;
        if (theirs.Unique) {
            const double relaxedReturn = theirs.Return(relaxed);
            const double difference = std::fabs(double(Extended(limit.RelaxedReturn)) - relaxedReturn);
            EXPECT_LE(difference, OptimumBound(relaxedReturn)) << what;
            check.WorstReturn = std::max(check.WorstReturn, difference / Tolerance(relaxedReturn));
            if (now.Unique) {
                EXPECT_NEAR(double(Extended(limit.Effect)), relaxedReturn - nowReturn, 2 * OptimumBound(relaxedReturn))
                    << what;
            }
            ++check.Returns;
        }
    }
}

// After the spread of unplaced money no fund lies above the fund cap, the amounts' mean risk
// score within the risk cap, and the total within the amount to invest.
TEST(CappedAnalysis, SpreadKeepsEveryCap) {
    int capped = 0;
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        TPortfolioInfo portfolio;
        FillRandomPortfolio(portfolio, seed, TShape::Capped);
        TRecordingMessages messages;
        if (portfolio.Funds.MinimumTotal() > portfolio.TotalInvestment() || !portfolio.CheckMinimums(messages) ||
            !portfolio.CheckCaps(messages)) {
            continue;
        }
        TPortfolioOptimizer optimizer(messages);
        optimizer.Portfolio.Assign(portfolio);
        if (optimizer.Run() != TPortfolioOptimizer::ResultSolved) {
            continue;
        }
        const std::string where = "seed " + std::to_string(seed);
        const double total = double(portfolio.TotalInvestment());
        const double cap = total * portfolio.MaxFundShare / 100.0;
        double sum = 0.0;
        double scored = 0.0;
        for (int j = 0; j < optimizer.Amounts.Count(); ++j) {
            const double amount = double(Extended(optimizer.Amounts.Items(j).Value));
            if (portfolio.MaxFundShare != 0) {
                EXPECT_LE(amount, cap * (1 + 1e-11)) << where << " fund " << j;
            }
            sum += amount;
            scored += amount * optimizer.Portfolio.Funds.Items(j).RiskScore;
        }
        EXPECT_LE(sum, total * (1 + 1e-11)) << where;
        if (portfolio.MaxAverageRisk != 0 && sum > 0) {
            EXPECT_LE(scored / sum, portfolio.MaxAverageRisk / 10.0 + 1e-9) << where;
        }
        capped += portfolio.MaxFundShare != 0 && portfolio.MaxAverageRisk != 0 ? 1 : 0;
    }
    EXPECT_GT(capped, 300);
}

class ReturnLimitsGlpkTest : public ::testing::TestWithParam<TShape> {};

// Thousands of relaxed programs in all: every relaxed objective within a Tolerance of the exact
// optimum, and every relaxed return of a program with one optimum within a Tolerance of its return.
TEST_P(ReturnLimitsGlpkTest, EveryEffectIsTheExactOptimumOfTheRelaxedProgram) {
    TGlpkCheck check;
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        TExplained explained;
        ExplainRandomPortfolio(seed, GetParam(), explained);
        if (explained.Limits) {
            CheckAgainstGlpk(explained, check, "seed " + std::to_string(seed));
        }
    }
    // The portfolios must reach what is checked, or the test checks nothing.
    EXPECT_GT(check.Portfolios, GetParam() == TShape::Edge ? 150 : 500);
    EXPECT_GT(check.BindingMinimums, 100);
    EXPECT_GT(check.Returns, GetParam() == TShape::Varied ? 2000 : 200);
    if (GetParam() == TShape::Capped) {
        EXPECT_GT(check.BindingCaps, 300);
    }
    RecordProperty("Portfolios", check.Portfolios);
    RecordProperty("RelaxedObjectives", check.Objectives);
    RecordProperty("RelaxedReturns", check.Returns);
    RecordProperty("WorstObjectiveIn2To32", std::to_string(check.WorstObjective));
    RecordProperty("WorstReturnIn2To32", std::to_string(check.WorstReturn));
}

// The final tableau gives the relaxed minimums that a fresh solve gives.
TEST_P(ReturnLimitsGlpkTest, TableauAndFreshSolveAgree) {
    int compared = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        TExplained read;
        TExplained solved;
        ExplainRandomPortfolio(seed, GetParam(), read, TRelaxedSolve::FromFinalTableau);
        ExplainRandomPortfolio(seed, GetParam(), solved, TRelaxedSolve::Resolve);
        ASSERT_EQ(read.Limits.has_value(), solved.Limits.has_value());
        if (!read.Limits) {
            continue;
        }
        ASSERT_EQ(read.Limits->Limits.size(), solved.Limits->Limits.size());
        for (std::size_t i = 0; i < read.Limits->Limits.size(); ++i) {
            const TReturnLimit& a = read.Limits->Limits[i];
            const TReturnLimit& b = solved.Limits->Limits[i];
            const std::string where = "seed " + std::to_string(seed) + " limit " + std::to_string(i);
            EXPECT_EQ(a.Binds, b.Binds) << where;
            EXPECT_EQ(a.Relaxable, b.Relaxable) << where;
            EXPECT_EQ(a.RelaxedResult, b.RelaxedResult) << where;
            const double relaxed = double(Extended(b.RelaxedReturn));
            const double objective = double(Extended(b.RelaxedObjective));
            EXPECT_NEAR(double(Extended(a.RelaxedObjective)), objective, Tolerance(objective)) << where;
            if (GetParam() == TShape::Varied) { // where ties are rare
                EXPECT_NEAR(double(Extended(a.RelaxedReturn)), relaxed, Tolerance(relaxed)) << where;
            }
            compared += a.Kind == TLimitKind::Minimum && a.Binds ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 20);
}

// Hundreds of funds, where the final tableau gives most relaxed minimums.
TEST_P(ReturnLimitsGlpkTest, LargePortfolio) {
    TGlpkCheck check;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        TExplained explained;
        ExplainRandomPortfolio(seed, GetParam(), explained, TRelaxedSolve::FromFinalTableau, 300);
        if (explained.Limits) {
            CheckAgainstGlpk(explained, check, "seed " + std::to_string(seed));
        }
    }
    EXPECT_GT(check.BindingMinimums, GetParam() == TShape::Edge ? 20 : 50);
}

// On funds of the goal's split every minimum but that of the fund taking the rest binds, and each
// relaxation moves the few positions it reaches and leaves the basis feasible but for the rounding
// the optimum already holds: none needs a solve of its own, or explain would make one per fund.
TEST(ReturnLimitsTest, GoalSplitMinimumsAreReadFromTheFinalTableau) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        TExplained explained;
        ExplainRandomPortfolio(seed, TShape::GoalSplit, explained, TRelaxedSolve::FromFinalTableau, 300);
        ASSERT_TRUE(explained.Limits);
        int binding = 0;
        for (const TReturnLimit& limit : explained.Limits->Limits) {
            if (limit.Kind == TLimitKind::Minimum && limit.Binds) {
                EXPECT_TRUE(limit.HasEffect()) << "seed " << seed << " fund " << limit.Index;
                EXPECT_FALSE(limit.AnalysedAfresh) << "seed " << seed << " fund " << limit.Index;
                ++binding;
            }
        }
        EXPECT_EQ(binding, 299) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReturnLimitsGlpkTest,
                         ::testing::Values(TShape::Varied, TShape::Degenerate, TShape::Edge, TShape::Capped,
                                           TShape::GoalSplit),
                         [](const auto& row) { return std::string(ShapeName(row.param)); });

} // namespace
