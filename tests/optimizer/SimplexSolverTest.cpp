// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/SimplexSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RecordingMessages.h"
#include "TableauPrograms.h"

namespace {

std::vector<std::int32_t> Values(const TIntegers& list) {
    std::vector<std::int32_t> values;
    for (int i = 1; i <= list.Count(); ++i) {
        values.push_back(list.Get(i));
    }
    return values;
}

class SimplexSolverTest : public testing::Test {
protected:
    TRecordingMessages messages;
    TSimplexSolver solver{messages};

    void Solve(const TProgram& program) {
        LoadProgram(solver, program);
        solver.Solve();
    }
    Extended Cell(int row, int col) const { return solver.Tableau.Get(row, col); }
};

// Maximise 3 x1 + 2 x2 subject to x1 + x2 <= 4 and x1 >= 1.
const TProgram WorkedExample{{{0, 3, 2}, {4, -1, -1}, {1, -1, 0}}, 1, 1, 0};

TEST_F(SimplexSolverTest, SolvesTheWorkedExample) {
    Solve(WorkedExample);
    EXPECT_EQ(solver.Status, TSimplexSolver::StatusOptimum);
    EXPECT_EQ(Cell(1, 1), 12.0L);
    EXPECT_EQ(Values(solver.BasicVars), (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(Cell(2, 1), 3.0L); // the surplus of x1 >= 1
    EXPECT_EQ(Cell(3, 1), 4.0L); // x1
    EXPECT_EQ(Values(solver.NonBasicVars), (std::vector<std::int32_t>{3, 2}));
    EXPECT_TRUE(messages.Shown.empty());
}

// Row M + 2 is filled with marks: without greater-or-equal or equality rows phase 1 never runs
// and phase 2 never touches that row, so the marks survive.
TEST_F(SimplexSolverTest, OnlyLessOrEqualRowsSkipPhaseOne) {
    // Maximise 3 x1 + 5 x2 subject to x1 <= 4, 2 x2 <= 12, 3 x1 + 2 x2 <= 18.
    LoadProgram(solver, {{{0, 3, 5}, {4, -1, 0}, {12, 0, -2}, {18, -3, -2}}, 3, 0, 0});
    for (int c = 1; c <= 3; ++c) {
        solver.Tableau.Put(5, c, Extended(c) * 111.0L);
    }
    solver.Solve();
    EXPECT_EQ(solver.Status, TSimplexSolver::StatusOptimum);
    EXPECT_EQ(Cell(1, 1), 36.0L);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(Cell(5, c), Extended(c) * 111.0L) << "column " << c;
    }
}

TEST_F(SimplexSolverTest, OnlyLessOrEqualRowsLeaveTheLastRowZero) {
    Solve({{{0, 3, 5}, {4, -1, 0}, {12, 0, -2}, {18, -3, -2}}, 3, 0, 0});
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(Cell(5, c), 0.0L);
    }
}

struct TProgramCase {
    const char* name;
    TProgram program;
    std::uint8_t status;
    Extended objective; // checked for an optimum only
};

void PrintTo(const TProgramCase& c, std::ostream* os) { *os << c.name; }

class SolveOutcomeTest : public SimplexSolverTest, public testing::WithParamInterface<TProgramCase> {};

TEST_P(SolveOutcomeTest, EndsWithTheExpectedStatus) {
    const TProgramCase& c = GetParam();
    Solve(c.program);
    EXPECT_EQ(solver.Status, c.status);
    if (c.status == TSimplexSolver::StatusOptimum) {
        EXPECT_NEAR(double(Cell(1, 1)), double(c.objective), 1e-9);
    }
    EXPECT_TRUE(messages.Shown.empty());
}

const TProgramCase ProgramCases[] = {
    // Maximise -x1 - x2 subject to x1 + x2 >= 2.
    {"GreaterOrEqualOnly", {{{0, -1, -1}, {2, -1, -1}}, 0, 1, 0}, TSimplexSolver::StatusOptimum, -2.0L},
    // Maximise x1 + x2 subject to x1 <= 1.5 and x1 + x2 = 2.
    {"EqualityRow", {{{0, 1, 1}, {1.5L, -1, 0}, {2, -1, -1}}, 1, 0, 1}, TSimplexSolver::StatusOptimum, 2.0L},
    // Maximise x1 + x2 + 3 x3 - x4 / 2 subject to x1 + 2 x3 <= 740, 2 x2 - 7 x4 <= 0,
    // x2 - x3 + 2 x4 >= 1/2 and x1 + x2 + x3 + x4 = 9.
    {"AllThreeKinds",
     {{{0, 1, 1, 3, -0.5L}, {740, -1, 0, -2, 0}, {0, 0, -2, 0, 7}, {0.5L, 0, -1, 1, -2}, {9, -1, -1, -1, -1}}, 2, 1, 1},
     TSimplexSolver::StatusOptimum,
     17.025L},
    // Maximise x1 subject to -x1 >= 0: the row's variable never leaves in phase 1, and the row
    // must get its signs back for phase 2 to find x1 = 0.
    {"GreaterOrEqualRowThatStaysBasic", {{{0, 1}, {0, 1}}, 0, 1, 0}, TSimplexSolver::StatusOptimum, 0},
    // Maximise -x1 subject to 0.5e-6 x1 >= 0: a phase-1 gain up to Epsilon counts as none.
    {"PhaseOneGainWithinEpsilon", {{{0, -1}, {0, -0.5e-6L}}, 0, 1, 0}, TSimplexSolver::StatusOptimum, 0},
    // Maximise x1 subject to -x1 = 0: the row's artificial variable is still basic at the end of
    // phase 1 and is exchanged for x1, which then cannot enter again.
    {"EqualityArtificialDrivenOut", {{{0, 1}, {0, 1}}, 0, 0, 1}, TSimplexSolver::StatusOptimum, 0},
    // x1 + x2 <= 2 and x1 >= 3 exclude each other: phase 1 ends with its objective below zero.
    {"GreaterOrEqualRowCannotBeMet",
     {{{0, 1, 1}, {2, -1, -1}, {3, -1, 0}}, 1, 1, 0},
     TSimplexSolver::StatusInfeasible,
     0},
    // Two rows 0.9e-6 x1 >= 1: the phase-1 column gains, yet no cell lies below -Epsilon.
    {"NoRowPassesThePhaseOneRatioTest",
     {{{0, 1}, {1, -0.9e-6L}, {1, -0.9e-6L}}, 0, 2, 0},
     TSimplexSolver::StatusInfeasible,
     0},
    {"NoVariablesAndAnUnmetRow", {{{0}, {1}}, 0, 1, 0}, TSimplexSolver::StatusInfeasible, 0},
    {"NoVariablesAndNoRowsToMeet", {{{0}, {1}}, 1, 0, 0}, TSimplexSolver::StatusOptimum, 0},
    // Maximise x1 + x2 subject to 0.5e-6 x1 + x2 <= 1: column 1 has no cell below -Epsilon.
    {"Unbounded", {{{0, 1, 1}, {1, -0.5e-6L, -1}}, 1, 0, 0}, TSimplexSolver::StatusUnbounded, 0},
};

INSTANTIATE_TEST_SUITE_P(Programs, SolveOutcomeTest, testing::ValuesIn(ProgramCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimplexSolverTest, AllThreeKindsReadBackTheirValues) {
    Solve(ProgramCases[2].program); // AllThreeKinds
    ASSERT_EQ(solver.Status, TSimplexSolver::StatusOptimum);
    const Extended expected[] = {0, 3.325L, 4.725L, 0.95L};
    std::vector<bool> basic(5, false);
    for (int i = 1; i <= solver.M; ++i) {
        int k = solver.BasicVars.Get(i);
        if (k <= solver.N) {
            basic[std::size_t(k)] = true;
            EXPECT_NEAR(double(Cell(i + 1, 1)), double(expected[k - 1]), 1e-9) << "x" << k;
        }
    }
    EXPECT_TRUE(basic[2] && basic[3] && basic[4]);
}

TEST_F(SimplexSolverTest, EqualEnteringCandidatesTakeTheLowerColumn) {
    // Maximise 2 x1 + 2 x2 subject to x1 + x2 <= 1: one exchange, and x1 is the one that enters.
    Solve({{{0, 2, 2}, {1, -1, -1}}, 1, 0, 0});
    EXPECT_EQ(solver.Status, TSimplexSolver::StatusOptimum);
    EXPECT_EQ(Values(solver.BasicVars), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Values(solver.NonBasicVars), (std::vector<std::int32_t>{3, 2}));
}

TEST_F(SimplexSolverTest, ChooseColumnKeepsTheEarliestCandidateOfEqualValue) {
    LoadProgram(solver, {{{0, 5, 7, 7, 5}, {1, -7, 2, -7, 3}}, 1, 0, 0});
    TIntegers list;
    list.Resize(4);
    for (int j = 1; j <= 4; ++j) {
        list.Put(j, 5 - j); // candidates in the order 4, 3, 2, 1
    }
    TSimplexSolver::TColumnChoice byValue = solver.ChooseColumn(0, list, 4, false);
    EXPECT_TRUE(byValue.found);
    EXPECT_EQ(byValue.kp, 3);
    EXPECT_EQ(FromReal6(byValue.best), 7.0L);
    // By magnitude the earliest of the two -7 cells wins and its signed value is kept.
    TSimplexSolver::TColumnChoice byMagnitude = solver.ChooseColumn(1, list, 4, true);
    EXPECT_EQ(byMagnitude.kp, 3);
    EXPECT_EQ(FromReal6(byMagnitude.best), -7.0L);
    // Only the first count entries are candidates.
    EXPECT_EQ(solver.ChooseColumn(0, list, 2, false).kp, 3);
    EXPECT_EQ(solver.ChooseColumn(0, list, 1, false).kp, 4);
}

TEST_F(SimplexSolverTest, ChooseColumnWithoutCandidatesFindsNothing) {
    LoadProgram(solver, WorkedExample);
    TIntegers empty;
    EXPECT_FALSE(solver.ChooseColumn(0, empty, 0, false).found);
    TIntegers list;
    list.Resize(2);
    EXPECT_FALSE(solver.ChooseColumn(0, list, 0, true).found);
}

struct TLeavingCase {
    const char* name;
    TProgram program;
    int kp;
    int ip;
};

void PrintTo(const TLeavingCase& c, std::ostream* os) { *os << c.name; }

class LeavingRowTest : public SimplexSolverTest, public testing::WithParamInterface<TLeavingCase> {};

TEST_P(LeavingRowTest, IsChosenByRatioThenColumnByColumn) {
    const TLeavingCase& c = GetParam();
    LoadProgram(solver, c.program);
    EXPECT_EQ(solver.ChooseRow(c.kp), c.ip);
}

const TLeavingCase LeavingCases[] = {
    {"SmallestRatio", {{{0, 1, 0}, {6, -2, 0}, {2, -1, 0}, {9, -3, 0}}, 3, 0, 0}, 1, 2},
    {"FirstCellNotBelowMinusEpsilonIsSkipped", {{{0, 1}, {1e-7L, -0.9e-6L}, {5, -1}}, 2, 0, 0}, 1, 2},
    {"LaterCellNotBelowMinusEpsilonIsSkipped", {{{0, 1}, {5, -1}, {1e-7L, -0.9e-6L}}, 2, 0, 0}, 1, 1},
    {"NoCellBelowMinusEpsilon", {{{0, 1}, {1, 0}, {1, 1}}, 2, 0, 0}, 1, 0},
    // Both ratios 2; in column 2 the second row's ratio, -1, is below the first row's, -1/2.
    {"TieGoesToLowerRatioInTheNextColumn", {{{0, 1, 1}, {4, -2, -1}, {2, -1, -1}}, 2, 0, 0}, 1, 2},
    {"TieKeepsTheEarlierRowWhenItsNextRatioIsLower", {{{0, 1, 1}, {2, -1, -1}, {4, -2, -1}}, 2, 0, 0}, 1, 1},
    {"TieWithEveryColumnEqualKeepsTheEarlierRow", {{{0, 1, 1}, {2, -1, -1}, {4, -2, -2}}, 2, 0, 0}, 1, 1},
    // The third row ties with the second, which had beaten the first.
    {"TieAgainstTheCurrentChoice", {{{0, 1, 1}, {9, -1, 0}, {4, -2, -1}, {2, -1, -1}}, 3, 0, 0}, 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Ratios, LeavingRowTest, testing::ValuesIn(LeavingCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimplexSolverTest, RatiosEqualOnlyAfterRoundingGoToTheTieBreak) {
    // 7 / 3 and 7 / (3 + 2^-38) differ in working precision but not as six-byte reals. The
    // second ratio is the smaller one, so only the tie-break keeps the first row.
    Real6 nearThree = 3.0L + std::ldexp(1.0L, -38);
    ASSERT_NE(FromReal6(nearThree), 3.0L);
    ASSERT_LT(7.0L / nearThree, 7.0L / 3.0L);
    ASSERT_EQ(FromReal6(ToReal6(7.0L / nearThree)), FromReal6(ToReal6(7.0L / 3.0L)));
    LoadProgram(solver, {{{0, 1, 1}, {7, -3, -1}, {7, -nearThree, 0}}, 2, 0, 0});
    EXPECT_EQ(solver.ChooseRow(1), 1);
}

TEST_F(SimplexSolverTest, LeavingTieInsideSolveFollowsTheTieBreak) {
    // Maximise x1 subject to 2 x1 + x2 <= 4 and x1 + x2 <= 2: both rows allow x1 = 2.
    Solve({{{0, 1, 0}, {4, -2, -1}, {2, -1, -1}}, 2, 0, 0});
    EXPECT_EQ(solver.Status, TSimplexSolver::StatusOptimum);
    EXPECT_EQ(Values(solver.BasicVars), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(Cell(3, 1), 2.0L);
}

} // namespace
