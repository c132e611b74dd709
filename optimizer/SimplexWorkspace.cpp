#include "SimplexWorkspace.h"

#include <cmath>
#include <span>

#include "ListError.h"

namespace {

// Whether v replaces best: d := v - best (or |v| - |best|) is stored as a Real6 and must be above
// 0. The difference has the sign of the comparison, which the doubles give exactly, and its
// store gives 0 only when it underflows; so only a larger v, rare in a scan, needs the store.
template <bool ByMagnitude>
bool Beats(double v, double best) {
    double a = ByMagnitude ? std::fabs(v) : v;
    double b = ByMagnitude ? std::fabs(best) : best;
    return a > b && Real6(Extended(a) - Extended(b)) > 0;
}

template <bool ByMagnitude, typename ValueOf>
TColumnChoice ChooseAmong(std::span<const TIntegerDetails> candidates, ValueOf valueOf) {
    std::int32_t kp = candidates.front().Value;
    double best = valueOf(kp);
    for (const TIntegerDetails& candidate : candidates.subspan(1)) {
        double v = valueOf(candidate.Value);
        if (Beats<ByMagnitude>(v, best)) {
            best = v;
            kp = candidate.Value;
        }
    }
    return {true, kp, Extended(best)};
}

template <typename ValueOf>
TColumnChoice ChooseAmong(std::span<const TIntegerDetails> candidates, bool byMagnitude, ValueOf valueOf) {
    return byMagnitude ? ChooseAmong<true>(candidates, valueOf) : ChooseAmong<false>(candidates, valueOf);
}

} // namespace

TSimplexWorkspace::TSimplexWorkspace(TMatrix& tableau, int m, int n, int m1)
    : tableau_(tableau), m_(m), n_(n), m1_(m1), rowCells_(m + 1, n + 1), columnCells_(n + 1, m + 1) {
    columns_.reserve(std::size_t(n) + 1);
    objective_.reserve(std::size_t(n) + 1);
    phaseOne_.reserve(std::size_t(n) + 1);
    for (int c = 0; c <= n; ++c) {
        TRealDetails* column = tableau.Columns[std::size_t(c)].Boxes().data();
        columns_.push_back(column);
        objective_.push_back(column[0].Value);
        phaseOne_.push_back(column[m + 1].Value);
        for (int r = 1; r <= m; ++r) {
            if (column[r].Value.AsDouble() != 0) {
                MarkNonzero(r, c);
            }
        }
    }
}

TSimplexWorkspace::~TSimplexWorkspace() {
    for (int c = 0; c <= n_; ++c) {
        columns_[std::size_t(c)][0].Value = objective_[std::size_t(c)];
        columns_[std::size_t(c)][m_ + 1].Value = phaseOne_[std::size_t(c)];
    }
}

void TSimplexWorkspace::MarkNonzero(int row, int col) {
    rowCells_.Set(row, col);
    columnCells_.Set(col, row);
}

TColumnChoice TSimplexWorkspace::ChooseColumn(int mm, const TIntegers& list, int count, bool byMagnitude) const {
    if (count < 1) {
        return {};
    }
    CheckListIndex(count - 1, list.Count());
    std::span<const TIntegerDetails> candidates = list.Boxes().first(std::size_t(count));
    if (mm == 0 || mm == m_ + 1) {
        const Real6* row = (mm == 0 ? objective_ : phaseOne_).data();
        return ChooseAmong(candidates, byMagnitude, [row](int k) { return row[k].AsDouble(); });
    }
    return ChooseAmong(candidates, byMagnitude, [this, mm](int k) { return Cell(mm, k).AsDouble(); });
}

// Only cells below -Epsilon take part, and a cell that is 0 is not; the rows are visited in
// order as the ratio test asks.
int TSimplexWorkspace::ChooseRow(int kp) const {
    int ip = 0;
    Real6 q1;
    columnCells_.ForEach(kp, [&](int r) {
        Extended pivotCell = Cell(r, kp);
        if (!(pivotCell < -Epsilon)) {
            return;
        }
        Real6 q = -Extended(Cell(r, 0)) / pivotCell;
        if (ip == 0 || q < q1) {
            ip = r;
            q1 = q;
        } else if (q == q1 && TieGoesToLater(ip, r, kp)) {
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
    Extended scale = -Extended(piv);
    rowCells_.ForEach(ip, [&](int c) {
        if (c == kp || c > k1) {
            return;
        }
        Real6& pivotRowCell = Cell(ip, c);
        Extended p = pivotRowCell;
        if (p == 0) {
            return;
        }
        SubtractPivotRow(i1, c, p, kp);
        pivotRowCell = p * scale;
    });
    Cell(ip, kp) = piv;
}

void TSimplexWorkspace::ScalePivotColumn(int i1, int ip, int kp, Real6 piv) {
    objective_[std::size_t(kp)] = objective_[std::size_t(kp)] * piv;
    if (i1 > m_) {
        phaseOne_[std::size_t(kp)] = phaseOne_[std::size_t(kp)] * piv;
    }
    multiplierRows_.clear();
    columnCells_.ForEach(kp, [&](int r) {
        if (r == ip || r > i1) {
            return;
        }
        Real6& cell = Cell(r, kp);
        cell = cell * piv;
        if (cell != 0) {
            multiplierRows_.push_back(r);
        }
    });
}

void TSimplexWorkspace::SubtractPivotRow(int i1, int c, Extended p, int kp) {
    for (int r : multiplierRows_) {
        Real6& cell = Cell(r, c);
        cell = cell - p * Cell(r, kp);
        if (cell != 0) {
            MarkNonzero(r, c);
        }
    }
    objective_[std::size_t(c)] = objective_[std::size_t(c)] - p * objective_[std::size_t(kp)];
    if (i1 > m_) {
        phaseOne_[std::size_t(c)] = phaseOne_[std::size_t(c)] - p * phaseOne_[std::size_t(kp)];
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
        phaseOne_[std::size_t(k)] = -Extended(s);
    }
}

void TSimplexWorkspace::TurnColumn(int kp) {
    Real6& phaseOneCell = phaseOne_[std::size_t(kp)];
    phaseOneCell = phaseOneCell + 1.0L;
    objective_[std::size_t(kp)] = -Extended(objective_[std::size_t(kp)]);
    columnCells_.ForEach(kp, [&](int r) {
        Real6& cell = Cell(r, kp);
        cell = -Extended(cell);
    });
    phaseOneCell = -Extended(phaseOneCell);
}

void TSimplexWorkspace::TurnRow(int i) {
    rowCells_.ForEach(i, [&](int c) {
        Real6& cell = Cell(i, c);
        cell = -Extended(cell);
    });
}
