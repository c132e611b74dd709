// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/SimplexWorkspace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "optimizer/ColumnScan.h"

namespace {

// Comparisons of stored values need no working precision: their doubles are exact.
constexpr double MinusEpsilon = -Epsilon.AsDouble();

// A Real6 zero has all bits 0.
bool IsZero(Real6 value) { return std::bit_cast<std::uint64_t>(value.AsDouble()) == 0; }

std::vector<TMatrixColumn*> ColumnsOf(TMatrix& tableau, int n) {
    std::vector<TMatrixColumn*> columns;
    columns.reserve(std::size_t(n) + 1);
    for (int c = 0; c <= n; ++c) {
        columns.push_back(&tableau.ColumnList(c));
    }
    return columns;
}

// Row row of the given columns. A cell of the row that was never written is written as 0, so
// that the row can go back into the tableau without allocating.
std::vector<Real6> WrittenRow(const std::vector<TMatrixColumn*>& columns, int row) {
    std::vector<Real6> cells;
    cells.reserve(columns.size());
    for (TMatrixColumn* column : columns) {
        std::size_t at = 0;
        const TMatrixCell* cell = column->Find(row, at);
        cells.push_back(cell != nullptr ? cell->Value : column->Insert(at, row, Real6()).Value);
    }
    return cells;
}

} // namespace

TSimplexWorkspace::TSimplexWorkspace(TMatrix& tableau, int m, int n, int m1)
    : m_(m),
      n_(n),
      m1_(m1),
      columns_(ColumnsOf(tableau, n)),
      objective_(WrittenRow(columns_, 0)),
      phaseOne_(WrittenRow(columns_, m + 1)),
      rowColumns_(std::size_t(m) + 1, &rowMemory_) {
    candidates_.reserve(std::size_t(n));
    for (int k = 1; k <= n; ++k) {
        candidates_.push_back(k);
    }
    // A minimum row holds two cells and gains a few by fill-in: one allocation for most rows.
    constexpr std::size_t firstCapacity = 4;
    for (int c = 0; c <= n; ++c) {
        for (const TMatrixCell& cell : ConstraintCells(c)) {
            std::pmr::vector<std::int32_t>& columns = rowColumns_[std::size_t(cell.Row)];
            if (columns.capacity() == 0) {
                columns.reserve(firstCapacity);
            }
            columns.push_back(c);
        }
    }
}

TSimplexWorkspace::~TSimplexWorkspace() {
    for (int c = 0; c <= n_; ++c) {
        Column(c).Find(0)->Value = objective_[c];
        Column(c).Find(m_ + 1)->Value = phaseOne_[c];
    }
}

Real6 TSimplexWorkspace::ConstraintValue(int row, int col) const {
    const TMatrixCell* cell = Column(col).Find(row);
    return cell != nullptr ? cell->Value : Real6();
}

Real6 TSimplexWorkspace::ValueAt(int row, int col) const {
    if (row == 0) {
        return objective_[col];
    }
    if (row == m_ + 1) {
        return phaseOne_[col];
    }
    return ConstraintValue(row, col);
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
// order as the ratio test asks. A tie is decided only between rows at the smallest ratio: a row
// whose ratio is larger never leaves, so the rows it tied with on the way are kept in tiedRows_
// and compared once the smallest ratio is known, in the order the scan met them. Deciding each tie
// as it comes gives the same row, but costs a comparison of two whole rows for every tie on the
// way, as between the asset-class rows of funds that share the goal's split.
int TSimplexWorkspace::ChooseRow(int kp) const {
    Real6 ratio;
    return ChooseRow(kp, ratio);
}

int TSimplexWorkspace::ChooseRow(int kp, Real6& q1) const {
    int ip = 0;
    tiedRows_.clear();
    const TMatrixColumn& rightHandSides = Column(0);
    std::size_t rightHandSideAt = 0; // the rows come in increasing order
    for (const TMatrixCell& cell : ConstraintCells(kp)) {
        Real6 pivotCell = cell.Value;
        if (!(pivotCell.AsDouble() < MinusEpsilon)) {
            continue;
        }
        int r = cell.Row;
        const TMatrixCell* b = rightHandSides.Find(r, rightHandSideAt);
        Real6 q = -Extended(b != nullptr ? b->Value : Real6()) / Extended(pivotCell);
        if (ip == 0 || q.AsDouble() < q1.AsDouble()) {
            ip = r;
            q1 = q;
            tiedRows_.clear();
        } else if (q.AsDouble() == q1.AsDouble()) {
            tiedRows_.push_back(r);
        }
    }
    for (int r : tiedRows_) {
        if (TieGoesToLater(ip, r, kp)) {
            ip = r;
        }
    }
    return ip;
}

TRowChoice TSimplexWorkspace::ChooseBoundedRow(int kp, std::span<const double> upper) const {
    TRowChoice falling;
    falling.row = ChooseRow(kp, falling.ratio);
    TRowChoice rising;
    rising.toUpper = true;
    const TMatrixColumn& rightHandSides = Column(0);
    std::size_t rightHandSideAt = 0;
    for (const TMatrixCell& cell : ConstraintCells(kp)) {
        const double bound = upper[std::size_t(cell.Row)];
        if (!(cell.Value.AsDouble() > Epsilon.AsDouble()) || std::isinf(bound)) {
            continue;
        }
        const TMatrixCell* b = rightHandSides.Find(cell.Row, rightHandSideAt);
        Real6 q = (Extended(bound) - Extended(b != nullptr ? b->Value : Real6())) / Extended(cell.Value);
        if (rising.row == 0 || q.AsDouble() < rising.ratio.AsDouble()) {
            rising.row = cell.Row;
            rising.ratio = q;
        }
    }
    const bool risingFirst =
        rising.row != 0 && (falling.row == 0 || rising.ratio.AsDouble() < falling.ratio.AsDouble());
    return risingFirst ? rising : falling;
}

// The row's written cells come in no particular order (fill-in joins at the end), so a tie goes
// to the earlier column explicitly; a column that is no longer a candidate is passed over.
int TSimplexWorkspace::ChooseDualColumn(int ip) const {
    const bool allCandidates = candidates_.size() == std::size_t(n_);
    int kp = 0;
    Real6 best;
    for (int k : rowColumns_[std::size_t(ip)]) {
        if (k == 0) {
            continue;
        }
        const Real6 cell = Cell(ip, k);
        const bool candidate = allCandidates || std::binary_search(candidates_.begin(), candidates_.end(), k);
        if (!(cell.AsDouble() > Epsilon.AsDouble()) || !candidate) {
            continue;
        }
        const Real6 ratio = Extended(objective_[k]) / Extended(cell);
        if (kp == 0 || ratio.AsDouble() > best.AsDouble() || (ratio.AsDouble() == best.AsDouble() && k < kp)) {
            kp = k;
            best = ratio;
        }
    }
    return kp;
}

// The first column whose ratios differ decides. A column where both rows hold 0 has the ratio 0
// twice, so only the columns of the two rows' written cells are tried; as fill-in joins a row's
// list at its end, the lists are not in column order and the earliest column is kept.
bool TSimplexWorkspace::TieGoesToLater(int ip, int r, int kp) const {
    Extended pivotOfIp = Cell(ip, kp);
    Extended pivotOfR = Cell(r, kp);
    auto ratios = [&](int col) {
        return std::pair<Real6, Real6>(-Extended(ConstraintValue(ip, col)) / pivotOfIp,
                                       -Extended(ConstraintValue(r, col)) / pivotOfR);
    };
    int first = n_ + 1;
    for (int row : {ip, r}) {
        for (int col : rowColumns_[std::size_t(row)]) {
            if (col >= 1 && col < first) {
                auto [qp, q0] = ratios(col);
                if (q0 != qp) {
                    first = col;
                }
            }
        }
    }
    if (first > n_) {
        return false;
    }
    auto [qp, q0] = ratios(first);
    return q0 < qp;
}

// The pivot row is visited once, column by column: each column's update reads its unscaled
// pivot-row cell, which is scaled right after (where fill-in above it has moved it).
void TSimplexWorkspace::Pivot(int i1, int k1, int ip, int kp) {
    Real6 piv = 1.0L / Extended(Cell(ip, kp));
    ScalePivotColumn(i1, ip, kp, piv);
    Real6 scale = piv.Negated();
    for (int c : rowColumns_[std::size_t(ip)]) {
        if (c == kp || c > k1) {
            continue;
        }
        std::size_t pivotAt = 0;
        Real6 p = Column(c).Find(ip, pivotAt)->Value;
        if (IsZero(p)) {
            continue;
        }
        pivotAt += SubtractPivotRow(i1, c, p, kp, ip);
        Column(c).Cells()[pivotAt].Value = p * scale;
    }
    Cell(ip, kp) = piv;
}

void TSimplexWorkspace::ScalePivotColumn(int i1, int ip, int kp, Real6 piv) {
    objective_.Set(kp, objective_[kp] * piv);
    if (i1 > m_) {
        phaseOne_.Set(kp, phaseOne_[kp] * piv);
    }
    multipliers_.clear();
    for (TMatrixCell& cell : ConstraintCells(kp)) {
        if (cell.Row == ip || cell.Row > i1) {
            continue;
        }
        cell.Value = cell.Value * piv;
        if (!IsZero(cell.Value)) {
            multipliers_.push_back({cell.Row, cell.Value});
        }
    }
}

// The multiplier rows come in increasing order and are merged with column c's cells, each step
// going on from where the last one ended; the column's phase-1 cell, written since the workspace
// began, lies below every multiplier row and ends the walk. A cell that was not written and stays
// 0 is not written now either; the cells filled in are written together once the walk is done,
// so that each cell below them moves once.
int TSimplexWorkspace::SubtractPivotRow(int i1, int c, Real6 p, int kp, int ip) {
    TMatrixColumn& column = Column(c);
    TMatrixCell* const first = column.Cells().data();
    TMatrixCell* const last = first + column.Cells().size();
    TMatrixCell* cell = first;
    int filledAbove = 0;
    fills_.clear();
    for (const TMultiplier& multiplier : multipliers_) {
        cell = TMatrixColumn::AtOrBelow(cell, last, multiplier.row);
        if (cell->Row == multiplier.row) {
            cell->Value = cell->Value - Extended(p) * multiplier.value;
            continue;
        }
        Real6 filled = Extended(Real6()) - Extended(p) * multiplier.value;
        if (!IsZero(filled)) { // fill-in comes and goes unpredictably
            fills_.push_back({std::size_t(cell - first), {multiplier.row, filled}});
            rowColumns_[std::size_t(multiplier.row)].push_back(c);
            filledAbove += int(multiplier.row < ip);
        }
    }
    if (!fills_.empty()) {
        column.Insert(fills_);
    }
    objective_.Set(c, objective_[c] - Extended(p) * objective_[kp]);
    if (i1 > m_) {
        phaseOne_.Set(c, phaseOne_[c] - Extended(p) * phaseOne_[kp]);
    }
    return filledAbove;
}

// Adding a cell that is 0 leaves the running sum as it is.
void TSimplexWorkspace::FillPhaseOneRow() {
    for (int k = 0; k <= n_; ++k) {
        Real6 s = 0.0L;
        for (const TMatrixCell& cell : ConstraintCells(k)) {
            if (cell.Row > m1_) {
                s = s + cell.Value;
            }
        }
        phaseOne_.Set(k, s.Negated());
    }
}

void TSimplexWorkspace::TurnColumn(int kp) {
    phaseOne_.Set(kp, phaseOne_[kp] + 1.0L);
    objective_.Set(kp, objective_[kp].Negated());
    for (TMatrixCell& cell : ConstraintCells(kp)) {
        cell.Value = cell.Value.Negated();
    }
    phaseOne_.Set(kp, phaseOne_[kp].Negated());
}

void TSimplexWorkspace::TurnRow(int i) {
    for (int c : rowColumns_[std::size_t(i)]) {
        Real6& cell = Cell(i, c);
        cell = cell.Negated();
    }
}

// A right-hand side that was never written is 0 already.
void TSimplexWorkspace::ClearRightHandSide(int i) {
    if (TMatrixCell* cell = Column(0).Find(i)) {
        cell->Value = Real6();
    }
}

void TSimplexWorkspace::SetRightHandSide(int i, Real6 value) {
    TMatrixColumn& rightHandSides = Column(0);
    std::size_t at = 0;
    if (TMatrixCell* cell = rightHandSides.Find(i, at)) {
        cell->Value = value;
    } else if (!IsZero(value)) {
        rightHandSides.Insert(at, i, value);
        rowColumns_[std::size_t(i)].push_back(0);
    }
}

// Only the rows with a written cell in column kp change; the constraint rows all lie within
// i1 + 1, which is at least m.
void TSimplexWorkspace::ComplementColumn(int i1, int kp, Real6 upper) {
    objective_.Set(0, Extended(objective_[0]) + Extended(objective_[kp]) * Extended(upper));
    objective_.Set(kp, objective_[kp].Negated());
    if (i1 > m_) {
        phaseOne_.Set(0, Extended(phaseOne_[0]) + Extended(phaseOne_[kp]) * Extended(upper));
        phaseOne_.Set(kp, phaseOne_[kp].Negated());
    }
    for (TMatrixCell& cell : ConstraintCells(kp)) {
        SetRightHandSide(cell.Row, Extended(ConstraintValue(cell.Row, 0)) + Extended(cell.Value) * Extended(upper));
        cell.Value = cell.Value.Negated();
    }
}

void TSimplexWorkspace::ComplementRow(int i, Real6 upper) {
    for (int c : rowColumns_[std::size_t(i)]) {
        if (c != 0) {
            Real6& cell = Cell(i, c);
            cell = cell.Negated();
        }
    }
    SetRightHandSide(i, Extended(upper) - Extended(ConstraintValue(i, 0)));
}
