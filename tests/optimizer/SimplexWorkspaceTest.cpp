// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace that Solve works on (SkipZeros) must give the same bits as the reference steps
// through Get and Put: every cell, Status, both variable lists and the warnings, on programs that
// reach every branch of the solve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "TableauPrograms.h"
#include "optimizer/PortfolioOptimizer.h"
#include "optimizer/SimplexSolver.h"

namespace {

struct TShape {
    int maxRowsOfAKind; // less-or-equal and greater-or-equal rows each; half as many equality rows
    int maxColumns;
    int zeroPercent;           // of the constraint and objective cells
    int negativeRightHandSide; // one row in this many, 0 for none
    int boundedPercent = 0;    // of the variables, with an upper bound
};

// A program with upper bounds on some of its variables (none when empty).
struct TBoundedProgram {
    TProgram program;
    std::vector<double> upperBounds;
};

// Programs with every kind of row. The cells are multiples of 1/100 and of 1/3, so most of them
// are rounded when stored and every pivot rounds; right-hand sides of 0 make degenerate ties
// for the ratio test.
TBoundedProgram RandomProgram(std::mt19937& random, const TShape& shape) {
    auto below = [&random](int n) { return int(random() % unsigned(n)); };
    TProgram program;
    program.m1 = below(shape.maxRowsOfAKind + 1);
    program.m2 = below(shape.maxRowsOfAKind + 1);
    program.m3 = below(shape.maxRowsOfAKind / 2 + 1);
    int m = program.m1 + program.m2 + program.m3;
    int n = 1 + below(shape.maxColumns);
    auto cell = [&]() -> Extended {
        if (below(100) < shape.zeroPercent) {
            return 0.0L;
        }
        Extended magnitude = below(2) ? Extended(1 + below(900)) * 0.01L : Extended(1 + below(20)) / 3.0L;
        return below(3) ? -magnitude : magnitude;
    };
    program.rows.assign(std::size_t(m) + 1, std::vector<Extended>(std::size_t(n) + 1, 0.0L));
    for (int r = 0; r <= m; ++r) {
        for (int c = 1; c <= n; ++c) {
            program.rows[std::size_t(r)][std::size_t(c)] = cell();
        }
        if (r > 0) {
            Extended b = below(4) == 0 ? 0.0L : Extended(1 + below(5000)) * 0.01L;
            bool negative = shape.negativeRightHandSide > 0 && below(shape.negativeRightHandSide) == 0;
            program.rows[std::size_t(r)][0] = negative ? -b : b;
        }
    }
    std::vector<double> upperBounds;
    if (shape.boundedPercent > 0) {
        // Bounds of 0 now and then: a variable fixed at its bound flips without moving.
        upperBounds.assign(std::size_t(n), std::numeric_limits<double>::infinity());
        for (double& bound : upperBounds) {
            if (below(100) < shape.boundedPercent) {
                bound = below(10) == 0 ? 0.0 : Real6(Extended(1 + below(3000)) * 0.01L).AsDouble();
            }
        }
    }
    return {program, upperBounds};
}

// How the program's tableau is stored besides its cells: as LoadProgram leaves it (only the
// nonzero cells written), with every cell written (a written 0 where the program has one), or
// inside a larger tableau whose spare rows and columns hold cells that no step may read or change.
enum class TStorage { Loaded, EveryCellWritten, InsideALargerTableau };

void Store(TSimplexSolver& solver, const TProgram& program, TStorage storage) {
    LoadProgram(solver, program);
    TMatrix& tableau = solver.Tableau;
    const int rows = tableau.RowCount;
    const int cols = tableau.ColCount;
    if (storage == TStorage::EveryCellWritten) {
        for (int c = 1; c <= cols; ++c) {
            for (int r = 1; r <= rows; ++r) {
                const Real6 value = tableau.Get(r, c);
                tableau.Put(r, c, 1.0L);
                tableau.Put(r, c, value);
            }
        }
    } else if (storage == TStorage::InsideALargerTableau) {
        TMatrix larger;
        larger.SetSize(rows + 2, cols + 2);
        for (int c = 1; c <= cols + 2; ++c) {
            for (int r = 1; r <= rows + 2; ++r) {
                larger.Put(r, c, r <= rows && c <= cols ? Extended(tableau.Get(r, c)) : Extended(r * 100 + c));
            }
        }
        tableau = larger;
    }
}

struct TSolved {
    std::uint8_t status;
    long long exchanges;
    int stalledRounds;
    std::vector<std::int32_t> basic;
    std::vector<std::int32_t> nonBasic;
    TMatrixImage cells;
    std::vector<std::string> messages;
    std::vector<std::uint8_t> complemented;
};

TSolved SolvedOf(const TSimplexSolver& solver, const TRecordingMessages& messages) {
    TSolved solved{solver.Status,           solver.Exchanges, solver.StalledRounds, {}, {},
                   ImageOf(solver.Tableau), messages.Texts(), solver.Complemented};
    for (int i = 1; i <= solver.BasicVars.Count(); ++i) {
        solved.basic.push_back(solver.BasicVars.Get(i));
    }
    for (int k = 1; k <= solver.NonBasicVars.Count(); ++k) {
        solved.nonBasic.push_back(solver.NonBasicVars.Get(k));
    }
    return solved;
}

void ExpectSame(const TSolved& workspace, const TSolved& reference) {
    EXPECT_EQ(workspace.status, reference.status);
    EXPECT_EQ(workspace.exchanges, reference.exchanges);
    EXPECT_EQ(workspace.stalledRounds, reference.stalledRounds);
    EXPECT_EQ(workspace.basic, reference.basic);
    EXPECT_EQ(workspace.nonBasic, reference.nonBasic);
    EXPECT_EQ(workspace.messages, reference.messages);
    EXPECT_EQ(workspace.complemented, reference.complemented);
    EXPECT_TRUE(workspace.cells == reference.cells);
}

// Without the stall rule only the exchange limit ends a phase 1 that stalls for good.
TSolved SolveWith(const TProgram& program, bool skipZeros, bool stallRule = true, TStorage storage = TStorage::Loaded,
                  const std::vector<double>& upperBounds = {}) {
    TRecordingMessages messages;
    TSimplexSolver solver(messages);
    solver.SkipZeros = skipZeros;
    if (!stallRule) {
        solver.StalledRoundLimit = std::numeric_limits<int>::max();
    }
    Store(solver, program, storage);
    solver.UpperBounds = upperBounds;
    solver.Solve();
    return SolvedOf(solver, messages);
}

// The status of the solve, for the tests that check which outcomes they reached.
std::uint8_t ExpectSameBits(const TProgram& program, bool stallRule = true, TStorage storage = TStorage::Loaded,
                            const std::vector<double>& upperBounds = {}) {
    TSolved workspace = SolveWith(program, true, stallRule, storage, upperBounds);
    TSolved reference = SolveWith(program, false, stallRule, storage, upperBounds);
    ExpectSame(workspace, reference);
    return reference.status;
}

// A few degenerate programs, most of them with negative right-hand sides, stall in phase 1 until
// the stall rule ends it; each set's seed gives programs that all end by the solve's own steps.
struct TRandomCase {
    const char* name;
    TShape shape;
    int programs;
    std::uint32_t seed;
    TStorage storage = TStorage::Loaded;
};

void PrintTo(const TRandomCase& c, std::ostream* os) { *os << c.name; }

class SameBitsOnRandomProgramsTest : public testing::TestWithParam<TRandomCase> {};

// Each set reaches every outcome, so every way out of the solve has been compared.
TEST_P(SameBitsOnRandomProgramsTest, AsTheReferenceSteps) {
    const TRandomCase& c = GetParam();
    std::mt19937 random(c.seed);
    int statuses[3] = {};
    for (int run = 0; run < c.programs; ++run) {
        SCOPED_TRACE(run);
        const TBoundedProgram bounded = RandomProgram(random, c.shape);
        ++statuses[ExpectSameBits(bounded.program, true, c.storage, bounded.upperBounds)];
    }
    EXPECT_GT(statuses[TSimplexSolver::StatusOptimum], 0);
    EXPECT_GT(statuses[TSimplexSolver::StatusInfeasible], 0);
    EXPECT_GT(statuses[TSimplexSolver::StatusUnbounded], 0);
}

const TRandomCase RandomCases[] = {
    {"Small", {4, 8, 40, 0}, 400, 20240607},
    {"SmallWithNegativeRightHandSides", {4, 8, 40, 8}, 60, 4},
    // More than 64 columns or rows: the nonzero marks span several words, and the objective
    // rows keep their entering choice in a tree.
    {"WiderThanAWord", {40, 100, 90, 0}, 25, 20240607},
    // Cells that are written but hold 0 are visited and must change nothing.
    {"EveryCellWritten", {4, 8, 40, 0}, 200, 20240607, TStorage::EveryCellWritten},
    {"WideWithEveryCellWritten", {40, 100, 90, 0}, 25, 20240607, TStorage::EveryCellWritten},
    // Cells below the phase-1 row and right of the last variable stay out of every step.
    {"InsideALargerTableau", {4, 8, 40, 8}, 200, 20240607, TStorage::InsideALargerTableau},
    // Few cells in many rows and columns: pivots fill cells in above and below the written ones,
    // and the rows' column lists come out of column order.
    {"SparseAndWide", {50, 120, 85, 0}, 20, 20240607},
    // Upper bounds on half the variables: flips, and rows that leave at a bound.
    {"Bounded", {4, 8, 40, 0, 50}, 400, 20270104},
    {"BoundedAndWide", {40, 100, 90, 0, 50}, 25, 20270104},
};

INSTANTIATE_TEST_SUITE_P(Sets, SameBitsOnRandomProgramsTest, testing::ValuesIn(RandomCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The allocation model's shape, whose minimum rows of right-hand side 0 tie in the ratio test.
TEST(SimplexWorkspace, GivesTheSameBitsOnAllocationPrograms) {
    for (int funds : {2, 3, 7, 25, 60, 70, 130}) {
        SCOPED_TRACE(funds);
        EXPECT_EQ(ExpectSameBits(AllocationProgram(funds)), TSimplexSolver::StatusOptimum);
    }
}

// The allocation program of a portfolio whose phase 1 stalls: the stall rule ends it at the
// optimum and, without that rule, the exchange limit ends it with no feasible solution. Both ways
// the two forms stop at the same exchange.
TEST(SimplexWorkspace, GivesTheSameBitsWhereTheGuardsEndTheSolve) {
    TRecordingMessages messages;
    TPortfolioOptimizer optimizer(messages);
    FillStalledPhaseOneExample(optimizer.Portfolio);
    optimizer.BuildTableau();
    const TProgram program = ProgramOf(optimizer.Solver);
    EXPECT_EQ(ExpectSameBits(program), TSimplexSolver::StatusOptimum);
    EXPECT_EQ(ExpectSameBits(program, false), TSimplexSolver::StatusInfeasible);
    EXPECT_EQ(SolveWith(program, true, false).exchanges, 100 * (5 + 2 + 2));
}

// A relaxation solved from an optimum (Reoptimize) on random programs with bounds and without
// equality rows: the same bits either way the solver works, and the optimum of the changed
// program solved afresh. Rooms of both signs, so that both the dual exchanges and the pushes back
// to a bound are taken.
TEST(SimplexWorkspace, ReoptimizesAsTheReferenceStepsAndAsAFreshSolve) {
    std::mt19937 random(20270105);
    auto below = [&random](int n) { return int(random() % unsigned(n)); };
    int reoptimized[3] = {};
    for (int run = 0; run < 600; ++run) {
        SCOPED_TRACE(run);
        const TBoundedProgram bounded = RandomProgram(random, {5, 10, 30, 0, 60});
        TProgram program = bounded.program;
        program.m3 = 0;
        program.rows.resize(std::size_t(program.m1 + program.m2) + 1);
        if (program.rows.size() < 2) {
            continue;
        }
        const int m = int(program.rows.size()) - 1;
        std::vector<TSimplexSolver::TRoom> rooms;
        const bool widening = below(2) == 0;
        for (int c = 0; c < m; ++c) {
            if (below(3) == 0) {
                const Extended room = Extended(1 + below(400)) * 0.01L;
                rooms.push_back({.Constraint = c, .Room = widening || below(2) == 0 ? room : -room});
            }
        }
        TSolved forms[2];
        for (bool skipZeros : {true, false}) {
            TRecordingMessages messages;
            TSimplexSolver solver(messages);
            solver.SkipZeros = skipZeros;
            LoadProgram(solver, program, bounded.upperBounds);
            solver.Solve();
            if (solver.Status != TSimplexSolver::StatusOptimum) {
                break;
            }
            solver.Reoptimize(rooms);
            forms[skipZeros ? 0 : 1] = SolvedOf(solver, messages);
        }
        if (forms[0].basic.empty() && forms[1].basic.empty()) {
            continue;
        }
        ExpectSame(forms[0], forms[1]);
        ++reoptimized[forms[0].status];

        // The changed program: an at-most row's room grows with its right-hand side, an at-least
        // row's as it falls. A right-hand side below 0 is no input for a solve afresh.
        TProgram changed = program;
        bool solvable = true;
        for (const TSimplexSolver::TRoom& room : rooms) {
            Extended& b = changed.rows[std::size_t(room.Constraint) + 1][0];
            b += room.Constraint < program.m1 ? room.Room : -room.Room;
            solvable = solvable && b >= 0.0L;
        }
        if (!solvable) {
            continue;
        }
        TRecordingMessages messages;
        TSimplexSolver fresh(messages);
        LoadProgram(fresh, changed, bounded.upperBounds);
        fresh.Solve();
        // A column that costs nothing and that no row bounds may still be taken as unbounded
        // afresh, its reduced cost left a rounding above 0; from the optimum it never enters.
        if (fresh.Status == TSimplexSolver::StatusUnbounded) {
            continue;
        }
        EXPECT_EQ(fresh.Status, forms[0].status);
        if (fresh.Status == TSimplexSolver::StatusOptimum && forms[0].status == TSimplexSolver::StatusOptimum) {
            TSimplexSolver again(messages);
            LoadProgram(again, program, bounded.upperBounds);
            again.Solve();
            again.Reoptimize(rooms);
            const Extended theirs = fresh.Tableau.Get(1, 1);
            EXPECT_NEAR(double(again.Tableau.Get(1, 1)), double(theirs), 1e-6 * (1.0 + std::fabs(double(theirs))));
        }
    }
    EXPECT_GT(reoptimized[TSimplexSolver::StatusOptimum], 150);
    EXPECT_GT(reoptimized[TSimplexSolver::StatusInfeasible], 5);
}

// Two objective cells one unit apart near 2^-100: their difference underflows when stored, so
// the later one does not count as larger and column 1 enters, in a row long enough for the
// workspace to keep its choice in a tree.
TEST(SimplexWorkspace, EnteringChoiceHonoursDifferencesThatUnderflow) {
    const int n = 70;
    TProgram program{{std::vector<Extended>(n + 1, 0.0L), std::vector<Extended>(n + 1, -1.0L)}, 1, 0, 0};
    program.rows[0][1] = std::ldexp(1.0L, -100);
    program.rows[0][2] = std::ldexp(1.0L, -100) + std::ldexp(1.0L, -139);
    program.rows[1][0] = 1.0L;
    ASSERT_EQ(ExpectSameBits(program), TSimplexSolver::StatusOptimum);
    EXPECT_EQ(SolveWith(program, true).basic, std::vector<std::int32_t>{1});
}

// Objective rows near the bottom of the format's range throughout the solve.
TEST(SimplexWorkspace, GivesTheSameBitsWithTinyObjectives) {
    std::mt19937 random(7);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        TProgram program = RandomProgram(random, {30, 90, 70, 0}).program;
        for (Extended& cell : program.rows[0]) {
            cell = cell * std::ldexp(1.0L, -110);
        }
        ExpectSameBits(program);
    }
}

} // namespace
