// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Linear programs for the solver tests and benchmarks, written row by row in the tableau layout:
// row 0 is the objective (0, c1..cN), then one row (b, -a1..-aN) per constraint, less-or-equal
// rows first, then greater-or-equal, then equality rows.
#include <compare>
#include <vector>

#include "optimizer/SimplexSolver.h"

// Every cell of a matrix: the rows of each column list and its nonzero cells, column by column.
// A Real6 zero has one set of bits, so two matrices read the same in every cell exactly when
// their images are equal.
struct TMatrixImage {
    struct TCell {
        int column;
        int row;
        Real6Bytes bytes;
        auto operator<=>(const TCell&) const = default;
    };
    std::vector<int> rows;
    std::vector<TCell> nonzero;
    bool operator==(const TMatrixImage&) const = default;
};

inline TMatrixImage ImageOf(const TMatrix& matrix) {
    TMatrixImage image;
    for (int c = 0; c < matrix.ColumnListCount(); ++c) {
        const TMatrixColumn& column = matrix.ColumnList(c);
        image.rows.push_back(column.Count());
        for (const TMatrixCell& cell : column.Cells()) {
            if (cell.Value.AsDouble() != 0) {
                image.nonzero.push_back({c, cell.Row, cell.Value.Bytes()});
            }
        }
    }
    return image;
}

struct TProgram {
    std::vector<std::vector<Extended>> rows;
    int m1 = 0;
    int m2 = 0;
    int m3 = 0;
};

// upperBounds: of the variables (TSimplexSolver::UpperBounds), none when empty.
inline void LoadProgram(TSimplexSolver& solver, const TProgram& program, const std::vector<double>& upperBounds = {}) {
    solver.M = int(program.rows.size()) - 1;
    solver.N = int(program.rows.front().size()) - 1;
    solver.RowCount = solver.M + 2;
    solver.ColCount = solver.N + 1;
    solver.M1 = program.m1;
    solver.M2 = program.m2;
    solver.M3 = program.m3;
    solver.Tableau.SetSize(solver.RowCount, solver.ColCount);
    solver.UpperBounds = upperBounds;
    for (int r = 0; r < int(program.rows.size()); ++r) {
        for (int c = 0; c < int(program.rows[r].size()); ++c) {
            solver.Tableau.Put(r + 1, c + 1, program.rows[r][c]);
        }
    }
}

// The program a loaded solver holds, rows 1 to M + 1 of its tableau: LoadProgram gives it back.
inline TProgram ProgramOf(const TSimplexSolver& solver) {
    TProgram program;
    program.m1 = solver.M1;
    program.m2 = solver.M2;
    program.m3 = solver.M3;
    program.rows.assign(std::size_t(solver.M) + 1, std::vector<Extended>(std::size_t(solver.N) + 1, 0.0L));
    for (int r = 0; r <= solver.M; ++r) {
        for (int c = 0; c <= solver.N; ++c) {
            program.rows[std::size_t(r)][std::size_t(c)] = solver.Tableau.Get(r + 1, c + 1);
        }
    }
    return program;
}

// The allocation model's shape: three less-or-equal asset-class rows, then one greater-or-equal
// minimum row per fund. Fund j gets return 3 + j % 9 percent, a split that cycles through
// stocks, bonds and cash heavy funds, and a minimum of 100 on every fifth fund; the total is
// 1,000 per fund, so the minimums always fit.
inline TProgram AllocationProgram(int funds) {
    TProgram program;
    Extended total = 1000.0L * funds;
    program.m1 = 3;
    program.m2 = funds;
    const Extended goal[3] = {60.0L, 30.0L, 10.0L};
    const Extended splits[4][3] = {
        {100.0L, 0.0L, 0.0L}, {0.0L, 100.0L, 0.0L}, {0.0L, 0.0L, 100.0L}, {60.0L, 40.0L, 0.0L}};
    program.rows.assign(std::size_t(funds) + 4, std::vector<Extended>(std::size_t(funds) + 1, 0.0L));
    for (int a = 0; a < 3; ++a) {
        program.rows[std::size_t(a) + 1][0] = goal[a] * 0.01L * total;
    }
    for (int j = 1; j <= funds; ++j) {
        const Extended* split = splits[j % 4];
        program.rows[0][std::size_t(j)] = Extended(3 + j % 9) * 0.01L;
        for (int a = 0; a < 3; ++a) {
            program.rows[std::size_t(a) + 1][std::size_t(j)] = -split[a] * 0.01L;
        }
        program.rows[std::size_t(j) + 3][0] = j % 5 == 0 ? 100.0L : 0.0L;
        program.rows[std::size_t(j) + 3][std::size_t(j)] = -1.0L;
    }
    return program;
}
