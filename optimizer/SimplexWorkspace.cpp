#include "optimizer/SimplexWorkspace.h"

#include <bit>
#include <vector>

#include "optimizer/ColumnScan.h"

namespace {

// Comparisons of stored values need no working precision: their doubles are exact.
constexpr double MinusEpsilon = -Epsilon.AsDouble();

// A Real6 zero has all bits 0.
bool IsZero(Real6 value) { return std::bit_cast<std::uint64_t>(value.AsDouble()) == 0; }

// Row row of the tableau's columns 0..n.
std::vector<Real6> TableauRow(const std::vector<TRealDetails*>& columns, int row) {
    std::vector<Real6> cells;
    cells.reserve(columns.size());
    for (const TRealDetails* column : columns) {
        cells.push_back(column[row].Value);
    }
    return cells;
}

std::vector<TRealDetails*> ColumnsOf(TMatrix& tableau, int n) {
    std::vector<TRealDetails*> columns;
    columns.reserve(std::size_t(n) + 1);
    for (int c = 0; c <= n; ++c) {
        columns.push_back(tableau.Columns[std::size_t(c)].Boxes().data());
    }
    return columns;
}

} // namespace

TSimplexWorkspace::TSimplexWorkspace(TMatrix& tableau, int m, int n, int m1)
    : m_(m),
      n_(n),
      m1_(m1),
      columns_(ColumnsOf(tableau, n)),
      objective_(TableauRow(columns_, 0)),
      phaseOne_(TableauRow(columns_, m + 1)),
      rowCells_(m + 1, n + 1),
      columnCells_(n + 1, m + 1) {
    for (int k = 1; k <= n; ++k) {
        candidates_.push_back(k);
    }
    for (int c = 0; c <= n; ++c) {
        MarkNonzeroCells(c);
    }
}

// Almost every cell of a new tableau is 0, so the cells are first tested in blocks, with no
// branch inside a block: a Real6 zero has all bits 0.
void TSimplexWorkspace::MarkNonzeroCells(int col) {
    constexpr int block = 8;
    const TRealDetails* column = columns_[std::size_t(col)];
    auto bitsOf = [column](int r) { return std::bit_cast<std::uint64_t>(column[r].Value.AsDouble()); };
    auto markEach = [&](int first, int end) {
        for (int r = first; r < end; ++r) {
            if (!IsZero(column[r].Value)) {
                MarkNonzero(r, col);
            }
        }
    };
    int first = 1;
    for (; first + block <= m_ + 1; first += block) {
        std::uint64_t any = 0;
#pragma GCC unroll 8
        for (int i = 0; i < block; ++i) {
            any |= bitsOf(first + i);
        }
        if (any != 0) {
            markEach(first, first + block);
        }
    }
    markEach(first, m_ + 1);
}

TSimplexWorkspace::~TSimplexWorkspace() {
    for (int c = 0; c <= n_; ++c) {
        columns_[std::size_t(c)][0].Value = objective_[c];
        columns_[std::size_t(c)][m_ + 1].Value = phaseOne_[c];
    }
}

Real6 TSimplexWorkspace::ValueAt(int row, int col) const {
    if (row == 0) {
        return objective_[col];
    }
    if (row == m_ + 1) {
        return phaseOne_[col];
    }
    return Cell(row, col);
}

// By value, an objective row keeps its own choice; the rest is scanned.
TColumnChoice TSimplexWorkspace::ChooseColumn(int mm, bool byMagnitude) const {
    if (!byMagnitude && (mm == 0 || mm == m_ + 1)) {
        return (mm == 0 ? objective_ : phaseOne_).Choose(candidates_);
    }
    return ColumnScan::Choose(candidates_, byMagnitude, [this, mm](int k) { return ValueAt(mm, k).AsDouble(); });
}

void TSimplexWorkspace::DropCandidate(int kp) {
    std::erase(candidates_, kp);
    objective_.Drop(kp);
    phaseOne_.Drop(kp);
}

// Only cells below -Epsilon take part, and a cell that is 0 is not; the rows are visited in
// order as the ratio test asks.
int TSimplexWorkspace::ChooseRow(int kp) const {
    int ip = 0;
    Real6 q1;
    columnCells_.ForEach(kp, [&](int r) {
        Real6 pivotCell = Cell(r, kp);
        if (!(pivotCell.AsDouble() < MinusEpsilon)) {
            return;
        }
        Real6 q = -Extended(Cell(r, 0)) / Extended(pivotCell);
        if (ip == 0 || q.AsDouble() < q1.AsDouble()) {
            ip = r;
            q1 = q;
        } else if (q.AsDouble() == q1.AsDouble() && TieGoesToLater(ip, r, kp)) {
            ip = r;
        }
    });
    return ip;
}

// The first column whose ratios differ decides; a column where both rows hold 0 has the ratio 0
// twice and is passed over without computing it.
bool TSimplexWorkspace::TieGoesToLater(int ip, int r, int kp) const {
    Extended pivotOfIp = Cell(ip, kp);
    Extended pivotOfR = Cell(r, kp);
    Real6 qp;
    Real6 q0;
    int k = rowCells_.FindInEither(ip, r, 1, [&](int col) {
        qp = -Extended(Cell(ip, col)) / pivotOfIp;
        q0 = -Extended(Cell(r, col)) / pivotOfR;
        return q0 != qp;
    });
    return k >= 0 && q0 < qp;
}

// The pivot row is visited once, column by column: each column's update reads its unscaled
// pivot-row cell, which is scaled right after.
void TSimplexWorkspace::Pivot(int i1, int k1, int ip, int kp) {
    Real6 piv = 1.0L / Extended(Cell(ip, kp));
    ScalePivotColumn(i1, ip, kp, piv);
    Real6 scale = piv.Negated();
    rowCells_.ForEach(ip, [&](int c) {
        if (c == kp || c > k1) {
            return;
        }
        Real6& pivotRowCell = Cell(ip, c);
        if (IsZero(pivotRowCell)) {
            return;
        }
        SubtractPivotRow(i1, c, pivotRowCell, kp);
        pivotRowCell = pivotRowCell * scale;
    });
    Cell(ip, kp) = piv;
}

void TSimplexWorkspace::ScalePivotColumn(int i1, int ip, int kp, Real6 piv) {
    objective_.Set(kp, objective_[kp] * piv);
    if (i1 > m_) {
        phaseOne_.Set(kp, phaseOne_[kp] * piv);
    }
    multiplierRows_.clear();
    columnCells_.ForEach(kp, [&](int r) {
        if (r == ip || r > i1) {
            return;
        }
        Real6& cell = Cell(r, kp);
        cell = cell * piv;
        if (!IsZero(cell)) {
            multiplierRows_.push_back(r);
        }
    });
}

void TSimplexWorkspace::SubtractPivotRow(int i1, int c, const Real6& p, int kp) {
    TRealDetails* column = columns_[std::size_t(c)];
    const TRealDetails* pivotColumn = columns_[std::size_t(kp)];
    for (int r : multiplierRows_) {
        Real6& cell = column[r].Value;
        bool wasZero = IsZero(cell);
        cell = cell - Extended(p) * pivotColumn[r].Value;
        MarkNonzero(r, c, wasZero && !IsZero(cell)); // fill-in comes and goes unpredictably
    }
    objective_.Set(c, objective_[c] - Extended(p) * objective_[kp]);
    if (i1 > m_) {
        phaseOne_.Set(c, phaseOne_[c] - Extended(p) * phaseOne_[kp]);
    }
}

// Adding a cell that is 0 leaves the running sum as it is.
void TSimplexWorkspace::FillPhaseOneRow() {
    for (int k = 0; k <= n_; ++k) {
        Real6 s = 0.0L;
        columnCells_.ForEach(k, [&](int r) {
            if (r > m1_) {
                s = s + Cell(r, k);
            }
        });
        phaseOne_.Set(k, s.Negated());
    }
}

void TSimplexWorkspace::TurnColumn(int kp) {
    phaseOne_.Set(kp, phaseOne_[kp] + 1.0L);
    objective_.Set(kp, objective_[kp].Negated());
    columnCells_.ForEach(kp, [&](int r) {
        Real6& cell = Cell(r, kp);
        cell = cell.Negated();
    });
    phaseOne_.Set(kp, phaseOne_[kp].Negated());
}

void TSimplexWorkspace::TurnRow(int i) {
    rowCells_.ForEach(i, [&](int c) {
        Real6& cell = Cell(i, c);
        cell = cell.Negated();
    });
}
