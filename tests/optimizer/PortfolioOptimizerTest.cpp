// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/PortfolioOptimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"

namespace {

// BuildNotes is expected to return this whole text as one entry of Notes, so the blank lines and
// the double spaces after full stops are compared exactly.
const std::string SignificantNote =
    std::string(
        "The actual allocation of this analysis is significantly different from your allocation goal.  This "
        "is due to one of two possible reasons:") +
    "\n\n" +
    "  1. The composition of your funds do not help meet your allocation goal.  Please add one or more funds "
    "that are more oriented to your goal." +
    "\n\n" +
    "  2. The minimum investment amounts you have set are too high in funds that do not help meet your "
    "allocation goal.  Lowering or disabling your minimum investments will provide a better solution.";

const std::string SlightNote =
    "The actual allocation of this analysis is slightly different from your allocation goal.  The composition of "
    "your funds do not help meet your allocation goal.  Please add one or more funds that are more oriented to "
    "your goal.";

// Widens each six-byte amount to Extended. The widening loses nothing, so a test may compare the
// amounts with == against values that are whole or were rounded through Real6 first.
std::vector<Extended> AmountsOf(const TPortfolioOptimizer& optimizer) {
    std::vector<Extended> amounts;
    amounts.reserve(std::size_t(optimizer.Amounts.Count()));
    for (int i = 0; i < optimizer.Amounts.Count(); ++i) {
        amounts.push_back(optimizer.Amounts.Items(i).Value);
    }
    return amounts;
}

// Run removes the unselected funds from the optimizer's own portfolio, so the names read after a
// run show which funds were kept and in which order. Amounts follow the same order.
std::vector<std::string> FundNamesOf(const TPortfolioInfo& portfolio) {
    std::vector<std::string> names;
    names.reserve(std::size_t(portfolio.Funds.Count()));
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        names.push_back(portfolio.Funds.Items(i).Name);
    }
    return names;
}

// The members depend on their order: messages must exist before the optimizer that is built on it,
// and portfolio is a reference into the optimizer. Filling portfolio therefore changes the very
// data that Run, BuildTableau and BuildNotes read.
class PortfolioOptimizerTest : public ::testing::Test {
protected:
    TRecordingMessages messages;
    TPortfolioOptimizer optimizer{messages};
    TPortfolioInfo& portfolio = optimizer.Portfolio;

    // The state expected after Run returns 1 (no optimum) or 2 (too few funds): no amounts, no
    // notes and every figure zero, so that no partial result can be taken for an analysis.
    void ExpectNoResults() const {
        EXPECT_EQ(optimizer.Amounts.Count(), 0);
        EXPECT_TRUE(optimizer.Notes.empty());
        for (Real6 result : {optimizer.TotalInvested, optimizer.OptimizedReturn, optimizer.ActualStocks,
                             optimizer.ActualBonds, optimizer.ActualCash}) {
            EXPECT_EQ(Extended(result), 0.0L);
        }
    }
};

// The goal 60/30/10 over 10000 leaves room for 6000 in stocks, 3000 in bonds and 1000 in cash,
// which A, B and C fill. D returns 8, but a dollar in it takes 0.6 from A and 0.4 from B, worth
// 0.6 * 10 + 0.4 * 6 = 8.4, so it gets nothing.
TEST_F(PortfolioOptimizerTest, FourFundExamplePlacesEveryDollarWithoutNote) {
    FillFourFundExample(portfolio);

    ASSERT_EQ(optimizer.Run(), 0);

    EXPECT_EQ(AmountsOf(optimizer), (std::vector<Extended>{6000.0L, 3000.0L, 1000.0L, 0.0L}));
    EXPECT_EQ(FundNamesOf(portfolio), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Extended(optimizer.TotalInvested), 10000.0L);
    // (6000 * 10 + 3000 * 6 + 1000 * 3) / 10000 = 8.1, which has no finite binary form. The
    // expected value is rounded to six bytes first and then compared bit for bit.
    EXPECT_EQ(optimizer.OptimizedReturn.Bytes(), Real6(8.1L).Bytes());
    EXPECT_EQ(Extended(optimizer.ActualStocks), 60.0L);
    EXPECT_EQ(Extended(optimizer.ActualBonds), 30.0L);
    EXPECT_EQ(Extended(optimizer.ActualCash), 10.0L);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Extended(optimizer.GoalDeviation(k)), 0.0L) << "asset class " << k;
    }
    EXPECT_TRUE(optimizer.Notes.empty());
    EXPECT_TRUE(messages.Shown.empty());
}

// BuildTableau is called without Run, because the solver's exchanges would overwrite the cells
// checked here.
TEST_F(PortfolioOptimizerTest, TableauHoldsTheAllocationProgram) {
    FillFourFundExample(portfolio);
    // A minimum that is stored but not switched on must not reach the tableau: the right-hand side
    // of D's row is expected to be 0, not 700.
    portfolio.Funds.Items(3).Minimum = 700.0L; // not set: HasMinimum stays false

    optimizer.BuildTableau();

    const TSimplexSolver& solver = optimizer.Solver;
    // Seven constraints are three asset-class rows and one minimum row for each of the four funds.
    // The tableau adds the objective row and one more row below the constraints, hence 9 rows, and
    // a right-hand side column, hence 5 columns.
    EXPECT_EQ(solver.M, 7);
    EXPECT_EQ(solver.N, 4);
    EXPECT_EQ(solver.ConstraintCount, 7);
    EXPECT_EQ(solver.VariableCount, 4);
    EXPECT_EQ(solver.RowCount, 9);
    // M1 counts the "at most" rows of the asset classes and M2 the "at least" rows of the
    // minimums. With no equalities in M3 they must add up to M.
    EXPECT_EQ(solver.ColCount, 5);
    EXPECT_EQ(solver.M1, 3);
    EXPECT_EQ(solver.M2, 4);
    EXPECT_EQ(solver.M3, 0);
    const TMatrix& a = solver.Tableau;
    // Percentages become fractions of this total: the stocks row allows 60 * 0.01 * 10000 = 6000.
    // Coefficients of the constraint rows are stored negated, so D's 60 % stocks appears as -0.6.
    // The Real6 conversions below repeat the rounding that storing a cell causes.
    const Extended T = 10000.0L;
    // Objective, then the three asset-class rows with their right-hand sides in column 1.
    const std::vector<std::vector<Extended>> expectedTop = {
        {0.0L, Real6(10.0L * 0.01L), Real6(6.0L * 0.01L), Real6(3.0L * 0.01L), Real6(8.0L * 0.01L)},
        {Real6(60.0L * 0.01L * T), Real6(-100.0L * 0.01L), 0.0L, 0.0L, Real6(-60.0L * 0.01L)},
        {Real6(30.0L * 0.01L * T), 0.0L, Real6(-100.0L * 0.01L), 0.0L, Real6(-40.0L * 0.01L)},
        {Real6(10.0L * 0.01L * T), 0.0L, 0.0L, Real6(-100.0L * 0.01L), 0.0L},
    };
    // The tableau counts rows and columns from 1, the expected vectors from 0.
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(a.Get(r, c), expectedTop[r - 1][c - 1]) << "cell " << r << ", " << c;
        }
    }
    // One minimum row per fund: the minimum when it is set, -1 under the fund's own column.
    const std::vector<Extended> minimums = {0.0L, 0.0L, 500.0L, 0.0L};
    // Fund j has row 4 + j and column j + 1, since column 1 holds the right-hand side. Fund C, the
    // third, has its 500 in row 7 and its -1 in column 4.
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(a.Get(4 + j, 1), minimums[j - 1]) << "fund " << j;
        for (int c = 2; c <= 5; ++c) {
            EXPECT_EQ(a.Get(4 + j, c), c == j + 1 ? -1.0L : 0.0L) << "fund " << j << ", column " << c;
        }
    }
    // The row below the constraints must still be zero after building.
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(a.Get(9, c), 0.0L);
    }
}

// C holds only cash, and the cash row allows no more than 10 % of 10000, or 1000. A minimum of
// 3000 contradicts it, so no set of amounts meets all rows.
TEST_F(PortfolioOptimizerTest, MinimumBeyondTheCashShareFindsNoOptimum) {
    FillFourFundExample(portfolio, 3000.0L);

    EXPECT_EQ(optimizer.Run(), 1);

    EXPECT_EQ(optimizer.Solver.Status, 1);
    ExpectNoResults();
}

// A fund with 0 % in all three classes has a zero in each asset-class row, so nothing limits its
// amount while its return of 12 keeps raising the objective. Run returns 1 as for an infeasible
// program; only the solver's Status, 2 instead of 1, tells the two apart.
TEST_F(PortfolioOptimizerTest, FundWithoutAnySplitIsUnbounded) {
    FillFourFundExample(portfolio);
    AddFund(portfolio, "Nowhere", 12.0, 0.0L, 0.0L, 0.0L);

    EXPECT_EQ(optimizer.Run(), 1);

    EXPECT_EQ(optimizer.Solver.Status, 2);
    ExpectNoResults();
}

// The parameter is the number of funds left selected.
class FewSelectedFundsTest : public PortfolioOptimizerTest, public ::testing::WithParamInterface<int> {};

TEST_P(FewSelectedFundsTest, NeedsTwoSelectedFundsAndKeepsOnlyTheSelected) {
    const int selected = GetParam();
    FillFourFundExample(portfolio);
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        // With one fund selected it is C, from the middle of the list, so keeping it means
        // removing funds both before and after it.
        portfolio.Funds.Items(i).Selected = i == 2 && selected == 1;
    }

    EXPECT_EQ(optimizer.Run(), 2);

    // The unselected funds are gone even though the run gave up.
    EXPECT_EQ(FundNamesOf(portfolio), selected == 1 ? std::vector<std::string>{"C"} : std::vector<std::string>{});
    EXPECT_EQ(optimizer.Solver.Tableau.ColCount, 0); // the solver never ran
    ExpectNoResults();
}

INSTANTIATE_TEST_SUITE_P(OneOrNone, FewSelectedFundsTest, ::testing::Values(1, 0));

// Each unselected fund would spoil the result if it were counted: a return of 50 beats all the
// others, and the 9000 minimum of "Off 2" exceeds the 3000 that the bonds row allows.
TEST_F(PortfolioOptimizerTest, UnselectedFundsInBetweenLeaveTheSelectedOrder) {
    portfolio.Invested = 5000;
    portfolio.ToInvest = 5000;
    SetGoal(portfolio, 60.0L, 30.0L, 10.0L);
    AddFund(portfolio, "Off 1", 50.0, 100.0L, 0.0L, 0.0L, std::nullopt, false);
    AddFund(portfolio, "A", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "Off 2", 50.0, 0.0L, 100.0L, 0.0L, 9000.0L, false);
    AddFund(portfolio, "B", 6.0, 0.0L, 100.0L, 0.0L);
    AddFund(portfolio, "C", 3.0, 0.0L, 0.0L, 100.0L, 500.0L);
    AddFund(portfolio, "Off 3", 50.0, 0.0L, 0.0L, 100.0L, std::nullopt, false);
    AddFund(portfolio, "D", 8.0, 60.0L, 40.0L, 0.0L);

    ASSERT_EQ(optimizer.Run(), 0);

    EXPECT_EQ(FundNamesOf(portfolio), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(AmountsOf(optimizer), (std::vector<Extended>{6000.0L, 3000.0L, 1000.0L, 0.0L}));
}

// No fund holds cash, so the optimum places 6000 and 3000 and leaves 1000 over. That is spread two
// to one, giving about 6666.67 and 3333.33.
TEST_F(PortfolioOptimizerTest, UnplacedMoneyIsSpreadInProportion) {
    portfolio.Invested = 5000;
    portfolio.ToInvest = 5000;
    SetGoal(portfolio, 60.0L, 30.0L, 10.0L);
    AddFund(portfolio, "A", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "B", 6.0, 0.0L, 100.0L, 0.0L);

    ASSERT_EQ(optimizer.Run(), 0);

    // This comparison is exact, so the expected expression keeps its order of steps, the quotient
    // first and then the product; another order could round differently.
    EXPECT_EQ(AmountsOf(optimizer), (std::vector<Extended>{Real6(6000.0L + 1000.0L * (6000.0L / 9000.0L)),
                                                           Real6(3000.0L + 1000.0L * (3000.0L / 9000.0L))}));
    EXPECT_NEAR(double(optimizer.Amounts.Items(0).Value), 20000.0 / 3.0, 1e-8);
    EXPECT_NEAR(double(optimizer.Amounts.Items(1).Value), 10000.0 / 3.0, 1e-8);
    EXPECT_NEAR(double(optimizer.TotalInvested), 10000.0, 1e-8);
    EXPECT_NEAR(double(optimizer.ActualStocks), 200.0 / 3.0, 1e-9);
    EXPECT_NEAR(double(optimizer.ActualBonds), 100.0 / 3.0, 1e-9);
    EXPECT_EQ(Extended(optimizer.ActualCash), 0.0L);
    EXPECT_NEAR(double(optimizer.OptimizedReturn), 26.0 / 3.0, 1e-9);
    // The deviation is relative to the goal share, not in percentage points: (66.67 - 60) / 60 is
    // about 11.1 %. Cash, at 0 instead of 10, is off by 100 % and so decides the note.
    EXPECT_NEAR(double(optimizer.GoalDeviation(0)), 100.0 / 9.0, 1e-8);
    EXPECT_NEAR(double(optimizer.GoalDeviation(1)), 100.0 / 9.0, 1e-8);
    EXPECT_EQ(Extended(optimizer.GoalDeviation(2)), 100.0L);
    EXPECT_EQ(optimizer.Notes, std::vector<std::string>{SignificantNote});
}

// The shares and the return are taken over the money actually placed, so 6000 / 9000 gives the
// same 66.67 % as after spreading. Only the amounts and TotalInvested differ.
TEST_F(PortfolioOptimizerTest, WithoutSpreadingTheSharesAndNoteAreTheSame) {
    portfolio.Invested = 5000;
    portfolio.ToInvest = 5000;
    SetGoal(portfolio, 60.0L, 30.0L, 10.0L);
    AddFund(portfolio, "A", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "B", 6.0, 0.0L, 100.0L, 0.0L);
    optimizer.DistributeRemainder = false;

    ASSERT_EQ(optimizer.Run(), 0);

    EXPECT_EQ(AmountsOf(optimizer), (std::vector<Extended>{6000.0L, 3000.0L}));
    EXPECT_EQ(Extended(optimizer.TotalInvested), 9000.0L);
    EXPECT_NEAR(double(optimizer.ActualStocks), 200.0 / 3.0, 1e-9);
    EXPECT_NEAR(double(optimizer.OptimizedReturn), 26.0 / 3.0, 1e-9);
    EXPECT_EQ(optimizer.Notes, std::vector<std::string>{SignificantNote});
}

// The program has no row for the total itself, so goal shares that add up to 200 % let both funds
// take 1000. The remainder is then negative, and the amounts must not be scaled down to fit.
TEST_F(PortfolioOptimizerTest, AmountsAboveTheTotalAreNotSpread) {
    portfolio.Invested = 1000;
    SetGoal(portfolio, 100.0L, 100.0L, 0.0L); // room for twice the total
    AddFund(portfolio, "A", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "B", 5.0, 0.0L, 100.0L, 0.0L);

    ASSERT_EQ(optimizer.Run(), 0);

    EXPECT_EQ(AmountsOf(optimizer), (std::vector<Extended>{1000.0L, 1000.0L}));
    EXPECT_EQ(Extended(optimizer.TotalInvested), 2000.0L);
}

// Without a positive return no column improves the objective, so the solve succeeds with all
// amounts at zero. The 10000 left over has no proportions to follow, and the shares over a total
// of zero must come out as 0.
TEST_F(PortfolioOptimizerTest, NoReturnAnywherePlacesNothing) {
    portfolio.Invested = 10000;
    SetGoal(portfolio, 60.0L, 30.0L, 10.0L);
    AddFund(portfolio, "A", -1.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "B", 0.0, 0.0L, 100.0L, 0.0L);

    ASSERT_EQ(optimizer.Run(), 0);

    EXPECT_EQ(AmountsOf(optimizer), (std::vector<Extended>{0.0L, 0.0L}));
    EXPECT_EQ(Extended(optimizer.TotalInvested), 0.0L);
    EXPECT_EQ(Extended(optimizer.OptimizedReturn), 0.0L);
    EXPECT_EQ(Extended(optimizer.ActualStocks), 0.0L);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Extended(optimizer.GoalDeviation(k)), 100.0L) << "asset class " << k;
    }
    EXPECT_EQ(optimizer.Notes, std::vector<std::string>{SignificantNote});
}

TEST_F(PortfolioOptimizerTest, EpsilonShareLeavesOnlyATinyRoomAndNeverDeviates) {
    portfolio.Invested = 10000;
    SetGoal(portfolio, 80.0L, 20.0L, Epsilon);
    AddFund(portfolio, "Stocks", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "Bonds", 5.0, 0.0L, 100.0L, 0.0L);
    AddFund(portfolio, "Cash", 20.0, 0.0L, 0.0L, 100.0L);

    ASSERT_EQ(optimizer.Run(), 0);

    const Real6 cashRoom = Epsilon * 0.01L * 10000.0L;
    EXPECT_GT(Extended(optimizer.ActualCash), 0.0L);
    EXPECT_GT(Extended(optimizer.Amounts.Items(2).Value), 0.0L);
    // The bound is deliberately wide, 200 times cashRoom: it shows that the amount stays tiny
    // without fixing its exact value.
    EXPECT_LT(Extended(optimizer.Amounts.Items(2).Value), 2.0L * cashRoom / 0.01L);
    EXPECT_EQ(Extended(optimizer.GoalDeviation(2)), 0.0L);
    EXPECT_TRUE(optimizer.Notes.empty());
}

// Row 4 is the cash row, after the objective, stocks and bonds. Its right-hand side must keep the
// tiny product and not become a plain 0.
TEST_F(PortfolioOptimizerTest, EpsilonRightHandSideIsTheShareOfTheTotal) {
    portfolio.Invested = 10000;
    SetGoal(portfolio, 80.0L, 20.0L, Epsilon);
    AddFund(portfolio, "Stocks", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "Cash", 20.0, 0.0L, 0.0L, 100.0L);

    optimizer.BuildTableau();

    EXPECT_EQ(optimizer.Solver.Tableau.Get(4, 1), Real6(Epsilon * 0.01L * 10000.0L));
}

// The largest deviation decides the note: 10 or more significant, above 0.1 slight.
struct TThresholdCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* Name;
    Extended GoalStocks;
    Extended ActualStocks;
    const std::string* Note; // nullptr: no note
};

class DeviationThresholdTest : public PortfolioOptimizerTest, public ::testing::WithParamInterface<TThresholdCase> {};

// BuildNotes needs no run before it: it works from the goal and the actual shares set here. Bonds
// and cash equal their goals, so their deviation is 0 and the stocks share alone chooses the note.
TEST_P(DeviationThresholdTest, ChoosesTheNote) {
    const TThresholdCase& c = GetParam();
    SetGoal(portfolio, c.GoalStocks, 30.0L, 20.0L);
    optimizer.ActualStocks = c.ActualStocks;
    optimizer.ActualBonds = 30.0L;
    optimizer.ActualCash = 20.0L;

    optimizer.BuildNotes();

    EXPECT_EQ(optimizer.Notes, c.Note ? std::vector<std::string>{*c.Note} : std::vector<std::string>{})
        << "deviation " << double(optimizer.GoalDeviation(0));
}

std::string ThresholdCaseName(const ::testing::TestParamInfo<TThresholdCase>& testCase) { return testCase.param.Name; }

// 62.5625 is 62.5 plus exactly 0.1 %: the deviation comes out as the six-byte value just below 0.1.
const Extended ExactTenthAbove = 62.5625L;
// A six-byte value between 32 and 64 has a last place worth 2^(5 - 39), so this is the next value
// that can be stored. It raises the deviation by about 9e-11, enough to pass 0.1.
const Extended NextAboveExactTenth = 62.5625L + std::ldexp(1.0L, 5 - 39);

// Worked deviations: 45 against 50 is 10 %, as is 55, so the sign does not matter; 54.99 gives
// 9.98 % and 50.5 gives 1 %.
INSTANTIATE_TEST_SUITE_P(Thresholds, DeviationThresholdTest,
                         ::testing::Values(TThresholdCase{"Ten", 50.0L, 55.0L, &SignificantNote},
                                           TThresholdCase{"TenBelow", 50.0L, 45.0L, &SignificantNote},
                                           TThresholdCase{"JustUnderTen", 50.0L, 54.99L, &SlightNote},
                                           TThresholdCase{"One", 50.0L, 50.5L, &SlightNote},
                                           TThresholdCase{"ExactTenth", 62.5L, ExactTenthAbove, nullptr},
                                           TThresholdCase{"JustOverTenth", 62.5L, NextAboveExactTenth, &SlightNote},
                                           TThresholdCase{"None", 50.0L, 50.0L, nullptr}),
                         ThresholdCaseName);

// 5 / 50 is 0.1, which binary cannot hold exactly, yet the result must be exactly 10. A value one
// unit lower would turn the significant note into the slight one.
TEST_F(PortfolioOptimizerTest, DeviationOfTenIsExact) {
    SetGoal(portfolio, 50.0L, 30.0L, 20.0L);
    optimizer.ActualStocks = 55.0L;

    EXPECT_EQ(Extended(optimizer.GoalDeviation(0)), 10.0L);
}

// A goal share of Epsilon stands for zero, and dividing by it would make any holding look like an
// enormous deviation. Such a class therefore reports 0, even with 50 % held, while cash still
// reports |50 - 100| / 100 = 50 %.
TEST_F(PortfolioOptimizerTest, EpsilonGoalShareNeverDeviates) {
    SetGoal(portfolio, Epsilon, Epsilon, 100.0L);
    optimizer.ActualStocks = 50.0L;
    optimizer.ActualBonds = 0.0L;
    optimizer.ActualCash = 50.0L;

    EXPECT_EQ(Extended(optimizer.GoalDeviation(0)), 0.0L);
    EXPECT_EQ(Extended(optimizer.GoalDeviation(1)), 0.0L);
    EXPECT_EQ(Extended(optimizer.GoalDeviation(2)), 50.0L);
}

} // namespace
