// SPDX-License-Identifier: GPL-3.0-or-later
// The cap on one fund's share and the cap on the average risk: their rows, the optimum with each
// binding or not, what relaxing each by its step is worth, and the spread of unplaced money.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "optimizer/AllocationModel.h"
#include "optimizer/PortfolioOptimizer.h"
#include "optimizer/ReturnLimits.h"

namespace {

// $10,000, all in stocks (the other two shares run as Epsilon): X at 10 % with a risk score of 6,
// Y at 5 % with a score of 2.
//  - a fund cap of N % holds X at N % of the total and puts the rest into Y: the return is
//    10 N/100 + 5 (1 - N/100);
//  - a risk cap of R (R below 6) asks (6 - R) x <= (R - 2) y with x + y = 10,000: x = 10,000 (R -
//    2) / 4, and the return is 5 + 5 x / 10,000.
void FillTwoStockFunds(TPortfolioInfo& portfolio, int maxFundShare, int maxAverageRisk) {
    portfolio.Invested = 10000;
    SetGoal(portfolio, 100, Epsilon, Epsilon);
    AddFund(portfolio, "X", 10.0, 100, 0, 0);
    AddFund(portfolio, "Y", 5.0, 100, 0, 0);
    portfolio.Funds.Items(0).RiskScore = 6;
    portfolio.Funds.Items(1).RiskScore = 2;
    portfolio.MaxFundShare = maxFundShare;
    portfolio.MaxAverageRisk = maxAverageRisk;
}

TEST(CapRows, EachKindHasItsRowsOnlyWhenSet) {
    TPortfolioInfo portfolio;
    FillTwoStockFunds(portfolio, 0, 0);
    EXPECT_EQ(TAllocationModel(portfolio).Program().RowCount(), 3 + 2); // the classes and minimums
    portfolio.MaxFundShare = 60;
    portfolio.MaxAverageRisk = 35;
    const TAllocationProgram program = TAllocationModel(portfolio).Program();
    ASSERT_EQ(program.RowCount(), 3 + 2 + 1 + 2);
    for (int fund : {0, 1}) {
        const TProgramRow& cap = program.Rows.at(std::size_t(program.RowOf(TLimitKind::FundCap, fund).value()));
        EXPECT_EQ(cap.Sense, TRowSense::AtMost);
        EXPECT_EQ(Extended(cap.RightHandSide), 6000.0L);
    }
    // The risk row in tenths of a score: 60 x + 20 y <= 35 x 10,000; held over the money placed,
    // (60 - 35) x + (20 - 35) y <= 0.
    const auto riskRow = [](const TAllocationProgram& p) {
        const int risk = p.RowOf(TLimitKind::RiskCap, 0).value();
        std::vector<Extended> row = {p.Rows.at(std::size_t(risk)).RightHandSide};
        for (int j = 0; j < 2; ++j) {
            for (const TProgramEntry& entry : p.EntriesOf(j)) {
                if (entry.Row == risk) {
                    row.push_back(entry.Coefficient);
                }
            }
        }
        return row;
    };
    EXPECT_EQ(riskRow(program), (std::vector<Extended>{350000.0L, 60.0L, 20.0L}));
    portfolio.RiskCapOverPlaced = true;
    EXPECT_EQ(riskRow(TAllocationModel(portfolio).Program()), (std::vector<Extended>{0.0L, 25.0L, -15.0L}));
    // The at-most rows, caps among them, come before the minimums.
    EXPECT_EQ(program.AtMostCount(), 3 + 2 + 1);
}

struct TExplained {
    TRecordingMessages Messages;
    std::optional<TPortfolioOptimizer> Optimizer;
    std::optional<TReturnLimits> Limits;
};

void Explain(const TPortfolioInfo& portfolio, TExplained& explained, TRelaxedSolve how) {
    ASSERT_TRUE(portfolio.CheckCaps(explained.Messages));
    TPortfolioOptimizer& optimizer = explained.Optimizer.emplace(explained.Messages);
    optimizer.Portfolio.Assign(portfolio);
    ASSERT_EQ(optimizer.Run(), TPortfolioOptimizer::ResultSolved);
    explained.Limits = FindReturnLimits(optimizer, explained.Messages, how);
}

const TReturnLimit& LimitOf(const TReturnLimits& limits, TLimitKind kind) {
    for (const TReturnLimit& limit : limits.Limits) {
        if (limit.Kind == kind) {
            return limit;
        }
    }
    ADD_FAILURE() << "no limit of kind " << int(kind);
    return limits.Limits.front();
}

struct TCapCase {
    const char* Name;
    int MaxFundShare;
    int MaxAverageRisk;
    Extended X; // X's amount worked out by hand
    TLimitKind Kind;
    bool Binds;
    Extended Relaxed; // the return with the limit one step higher, when it binds
    Extended Room;    // when it does not: dollars below the fund cap, scores below the risk cap
};

void PrintTo(const TCapCase& c, std::ostream* out) { *out << c.Name; }

class CapLimitTest : public ::testing::TestWithParam<TCapCase> {};

TEST_P(CapLimitTest, OptimumAndStepAreTheHandWorkedOnes) {
    const TCapCase& c = GetParam();
    TPortfolioInfo portfolio;
    FillTwoStockFunds(portfolio, c.MaxFundShare, c.MaxAverageRisk);
    for (TRelaxedSolve how : {TRelaxedSolve::FromFinalTableau, TRelaxedSolve::Resolve}) {
        TExplained explained;
        Explain(portfolio, explained, how);
        ASSERT_TRUE(explained.Limits);
        const TPortfolioOptimizer& optimizer = *explained.Optimizer;
        EXPECT_NEAR(double(Extended(optimizer.Amounts.Items(0).Value)), double(c.X), 1e-6);
        EXPECT_NEAR(double(Extended(optimizer.Amounts.Items(1).Value)), double(10000 - c.X), 1e-6);
        const Extended now = 5 + 5 * c.X / 10000;
        EXPECT_NEAR(double(Extended(optimizer.OptimizedReturn)), double(now), 1e-9);
        const TReturnLimit& limit = LimitOf(*explained.Limits, c.Kind);
        EXPECT_EQ(limit.Binds, c.Binds);
        EXPECT_EQ(limit.Index, 0);
        if (c.Binds) {
            ASSERT_TRUE(limit.HasEffect());
            EXPECT_NEAR(double(Extended(limit.RelaxedReturn)), double(c.Relaxed), 1e-9);
            EXPECT_NEAR(double(Extended(limit.Effect)), double(c.Relaxed - now), 1e-9);
        } else {
            EXPECT_FALSE(limit.HasEffect());
            EXPECT_NEAR(double(Extended(limit.Room)), double(c.Room), 1e-6);
        }
        EXPECT_TRUE(explained.Messages.Shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Caps, CapLimitTest,
    ::testing::Values(TCapCase{"FundCapBinds", 60, 0, 6000, TLimitKind::FundCap, true, 5 + 5 * 0.61L, 0},
                      TCapCase{"RiskCapBinds", 0, 30, 2500, TLimitKind::RiskCap, true, 5 + 5 * 0.2750L, 0},
                      TCapCase{"RiskCapAboveEveryScore", 0, 70, 10000, TLimitKind::RiskCap, false, 0, 1.0L},
                      // The risk cap leaves X 7,500, the fund cap 6,000: the fund cap binds, and the
                      // risk cap has (6,000 x 6 + 4,000 x 2) / 10,000 = 4.4 against 5.0.
                      TCapCase{"FundCapUnderTheRiskCap", 60, 50, 6000, TLimitKind::RiskCap, false, 0, 0.6L},
                      TCapCase{"RiskCapUnderTheFundCap", 80, 40, 5000, TLimitKind::FundCap, false, 0, 3000}),
    [](const auto& row) { return std::string(row.param.Name); });

// A cap at the top of its range has no step.
TEST(CapLimit, CapsAtTheirHighestHaveNoStep) {
    TPortfolioInfo portfolio;
    FillTwoStockFunds(portfolio, 100, 70);
    for (TLimitKind kind : {TLimitKind::FundCap, TLimitKind::RiskCap}) {
        EXPECT_FALSE(RelaxLimit(portfolio, {.Kind = kind}));
    }
    EXPECT_EQ(portfolio.MaxFundShare, 100);
    EXPECT_EQ(portfolio.MaxAverageRisk, 70);
    portfolio.MaxFundShare = 99;
    portfolio.MaxAverageRisk = 69;
    EXPECT_TRUE(RelaxLimit(portfolio, {.Kind = TLimitKind::FundCap}));
    EXPECT_TRUE(RelaxLimit(portfolio, {.Kind = TLimitKind::RiskCap}));
    EXPECT_EQ(portfolio.MaxFundShare, 100);
    EXPECT_EQ(portfolio.MaxAverageRisk, 70);
}

// The remainder that the optimum leaves unplaced, spread within the fund cap. $10,000, goal
// 60/30/10; A all stocks at 10 % (score 5), B all bonds at 6 % (score 3): the optimum leaves the
// cash share unplaced, and without caps the spread gives A two thirds and B one third. G all
// stocks at 1 % (score 7) takes nothing at the optimum.
struct TSpreadCase {
    const char* Name;
    int MaxFundShare;
    int MaxAverageRisk;
    std::vector<Extended> Amounts; // A, B, G
    Extended Invested = 10000;
};

void PrintTo(const TSpreadCase& c, std::ostream* out) { *out << c.Name; }

class CappedSpreadTest : public ::testing::TestWithParam<TSpreadCase> {};

TEST_P(CappedSpreadTest, NeverTakesAFundAboveTheCap) {
    const TSpreadCase& c = GetParam();
    TRecordingMessages messages;
    TPortfolioOptimizer optimizer(messages);
    TPortfolioInfo& portfolio = optimizer.Portfolio;
    portfolio.Invested = 10000;
    SetGoal(portfolio, 60, 30, 10);
    AddFund(portfolio, "A", 10.0, 100, 0, 0);
    AddFund(portfolio, "B", 6.0, 0, 100, 0);
    AddFund(portfolio, "G", 1.0, 100, 0, 0);
    const int scores[] = {5, 3, 7};
    for (int i = 0; i < 3; ++i) {
        portfolio.Funds.Items(i).RiskScore = scores[i];
    }
    portfolio.MaxFundShare = c.MaxFundShare;
    portfolio.MaxAverageRisk = c.MaxAverageRisk;
    ASSERT_EQ(optimizer.Run(), TPortfolioOptimizer::ResultSolved);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(double(Extended(optimizer.Amounts.Items(i).Value)), double(c.Amounts.at(std::size_t(i))), 1e-6)
            << "fund " << i;
    }
    EXPECT_NEAR(double(Extended(optimizer.TotalInvested)), double(c.Invested), 1e-6);
    // How close the plan comes to the fund cap is of the same total as the cap, even where money
    // stays unplaced.
    if (c.MaxFundShare != 0) {
        const Extended largest = *std::max_element(c.Amounts.begin(), c.Amounts.end());
        EXPECT_NEAR(double(Extended(TAllocationModel(portfolio).CapsReached(optimizer.Amounts).LargestShare)),
                    double(largest / 100), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Caps, CappedSpreadTest,
    ::testing::Values(TSpreadCase{"NoCap", 0, 0, {20000.0L / 3, 10000.0L / 3, 0}},
                      // In proportion up to A's cap of 6,500 (B 3,250), the last 250 to B and G
                      // in proportion to their room: 3,250 and 6,500.
                      TSpreadCase{"CapReachedOnTheWay", 65, 0, {6500, 3250 + 250.0L / 3, 500.0L / 3}},
                      // The optimum holds A on its cap and G takes the last 1,000 of stocks: the
                      // remainder of 1,000 to B (room 2,000) and G (4,000).
                      TSpreadCase{"CapReachedByTheOptimum", 50, 0, {5000, 3000 + 1000.0L / 3, 1000 + 2000.0L / 3}},
                      // The risk cap 4.0 holds A to B's 3,000; the spread in proportion reaches
                      // A's cap of 5,000 with B's as well, G (score 7) gets nothing.
                      TSpreadCase{"RiskCapToo", 50, 40, {5000, 5000, 0}},
                      // A cap of 40 % each and a risk cap of 4.5: the optimum is A 4,000 on its
                      // cap, B 3,000 and G 1,000; of the 2,000 left only B, within the risk cap,
                      // may take more, up to its cap, and 1,000 stays unplaced.
                      TSpreadCase{"RestOnlyWithinTheRiskCap", 40, 45, {4000, 4000, 1000}, 9000}),
    [](const auto& row) { return std::string(row.param.Name); });

// With holdings the remainder goes over the buys, within the cap too: $10,000, of it $2,000 held,
// goal 60/30/10; A all stocks at 10 % holds $1,000, B all bonds at 6 % holds $1,000, and no fund
// holds cash. The optimum buys 5,000 of A and 2,000 of B; of the 1,000 unplaced, 700 go over the
// buys in proportion until A reaches its cap of 6,500, the last 300 to B, below the cap.
TEST(CappedSpread, OverBuysStopsAtTheCap) {
    for (const auto& [cap, a, b] :
         {std::tuple{0, 6000 + 5000.0L / 7, 3000 + 2000.0L / 7}, std::tuple{65, 6500.0L, 3500.0L}}) {
        TRecordingMessages messages;
        TPortfolioOptimizer optimizer(messages);
        TPortfolioInfo& portfolio = optimizer.Portfolio;
        portfolio.Invested = 2000;
        portfolio.ToInvest = 8000;
        SetGoal(portfolio, 60, 30, 10);
        AddFund(portfolio, "A", 10.0, 100, 0, 0);
        AddFund(portfolio, "B", 6.0, 0, 100, 0);
        portfolio.Funds.Items(0).Held = 1000;
        portfolio.Funds.Items(1).Held = 1000;
        portfolio.MaxFundShare = cap;
        ASSERT_EQ(optimizer.Run(), TPortfolioOptimizer::ResultSolved);
        EXPECT_NEAR(double(Extended(optimizer.Amounts.Items(0).Value)), double(a), 1e-6) << cap;
        EXPECT_NEAR(double(Extended(optimizer.Amounts.Items(1).Value)), double(b), 1e-6) << cap;
    }
}

} // namespace
