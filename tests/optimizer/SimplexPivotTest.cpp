// Leaving out the cells that a zero multiplier or a zero pivot-row cell leaves unchanged must not
// change a single bit of any solve.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "RecordingMessages.h"
#include "SimplexSolver.h"
#include "TableauPrograms.h"

namespace {

// Sparse programs with every kind of row; the cells are multiples of 1/100 and of 1/3, so most
// of them are rounded when stored and the pivots round at every step.
TProgram RandomProgram(std::mt19937& random) {
    auto below = [&random](unsigned n) { return int(random() % n); };
    TProgram program;
    program.m1 = below(5);
    program.m2 = below(5);
    program.m3 = below(3);
    int m = program.m1 + program.m2 + program.m3;
    int n = 1 + below(8);
    auto cell = [&]() -> Extended {
        if (below(10) < 4) {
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
            program.rows[std::size_t(r)][0] = Extended(1 + below(5000)) * 0.01L;
        }
    }
    return program;
}

struct TSolved {
    std::uint8_t status;
    std::vector<std::int32_t> basic;
    std::vector<std::int32_t> nonBasic;
    std::vector<Real6Bytes> cells;
};

TSolved SolveWith(const TProgram& program, bool skipZeros) {
    TRecordingMessages messages;
    TSimplexSolver solver(messages);
    solver.SkipZeros = skipZeros;
    LoadProgram(solver, program);
    solver.Solve();
    TSolved solved{solver.Status, {}, {}, {}};
    for (int i = 1; i <= solver.BasicVars.Count(); ++i) {
        solved.basic.push_back(solver.BasicVars.Get(i));
    }
    for (int k = 1; k <= solver.NonBasicVars.Count(); ++k) {
        solved.nonBasic.push_back(solver.NonBasicVars.Get(k));
    }
    for (const TRealList& column : solver.Tableau.Columns) {
        for (int r = 0; r < column.Count(); ++r) {
            solved.cells.push_back(column.Items(r).Value.Bytes());
        }
    }
    return solved;
}

void ExpectSameBits(const TProgram& program) {
    TSolved skipping = SolveWith(program, true);
    TSolved plain = SolveWith(program, false);
    EXPECT_EQ(skipping.status, plain.status);
    EXPECT_EQ(skipping.basic, plain.basic);
    EXPECT_EQ(skipping.nonBasic, plain.nonBasic);
    ASSERT_EQ(skipping.cells.size(), plain.cells.size());
    for (std::size_t i = 0; i < plain.cells.size(); ++i) {
        ASSERT_EQ(skipping.cells[i], plain.cells[i]) << "cell " << i;
    }
}

TEST(SimplexPivot, SkippingZerosGivesTheSameBitsOnRandomPrograms) {
    std::mt19937 random(20240607);
    int statuses[3] = {};
    for (int run = 0; run < 400; ++run) {
        TProgram program = RandomProgram(random);
        SCOPED_TRACE(run);
        ExpectSameBits(program);
        ++statuses[SolveWith(program, true).status];
    }
    // The programs reach every outcome, so every branch of the solve has been compared.
    EXPECT_GT(statuses[TSimplexSolver::StatusOptimum], 0);
    EXPECT_GT(statuses[TSimplexSolver::StatusInfeasible], 0);
    EXPECT_GT(statuses[TSimplexSolver::StatusUnbounded], 0);
}

TEST(SimplexPivot, SkippingZerosGivesTheSameBitsOnAllocationPrograms) {
    for (int funds : {2, 3, 7, 25, 60}) {
        SCOPED_TRACE(funds);
        ExpectSameBits(AllocationProgram(funds));
    }
}

} // namespace
