// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/SimplexTableauSteps.h"

#include <cmath>

// Runs the simplex steps cell by cell on the tableau, rounding to Real6 wherever a value is
// stored. Each constraint row reads as an equation: its basic variable equals the right-hand side
// plus each cell times its nonbasic variable, so a negative cell makes the basic variable fall as
// the entering one rises. A primal exchange picks a column, then a row by ratio, then pivots; a
// dual one starts from the row. The step object shares the solver's tableau and adds only its
// candidate list, whose order settles ties between columns.
TSimplexSolver::TColumnChoice TSimplexSolver::ChooseColumn(int mm, const TIntegers& list, int count,
                                                           bool byMagnitude) const {
    TColumnChoice choice;
    if (count < 1) {
        return choice;
    }
    choice.found = true;
    choice.kp = list.Get(1);
    choice.best = Tableau.Get(mm + 1, choice.kp + 1);
    for (int j = 2; j <= count; ++j) {
        std::int32_t k = list.Get(j);
        Extended v = Tableau.Get(mm + 1, k + 1);
        // The difference is rounded before the test, and a tie keeps the earlier column: by
        // magnitude, -3, 5, -5 ends with 5, since -5 gains 0. The stored best keeps its sign.
        Real6 d = byMagnitude ? std::fabs(v) - std::fabs(Extended(choice.best)) : v - choice.best;
        if (d > 0) {
            choice.best = v;
            choice.kp = k;
        }
    }
    return choice;
}

int TSimplexSolver::ChooseRow(int kp) const {
    Real6 ratio;
    return ChooseRow(kp, ratio);
}

// q1 is written only when a row passes, so it means nothing when the result is 0.
int TSimplexSolver::ChooseRow(int kp, Real6& q1) const {
    int ip = 0;
    Real6 qp = 0.0L;
    Real6 q0 = 0.0L;
    int i = 1;
    while (i <= M && !(Tableau.Get(i + 1, kp + 1) < -Epsilon)) {
        ++i;
    }
    if (i > M) {
        return ip;
    }
    // With right-hand side 6 and cell -2 the entering variable can rise by 3 before this row's
    // variable reaches 0.
    q1 = -Tableau.Get(i + 1, 1) / Tableau.Get(i + 1, kp + 1);
    ip = i;
    for (int r = i + 1; r <= M; ++r) {
        Extended pivotCell = Tableau.Get(r + 1, kp + 1);
        if (!(pivotCell < -Epsilon)) {
            continue;
        }
        Real6 q = -Tableau.Get(r + 1, 1) / pivotCell;
        if (q < q1) {
            ip = r;
            q1 = q;
        } else if (q == q1) {
            // A tie: the row whose ratios, column by column, first come out lower leaves.
            for (int k = 1; k <= N; ++k) {
                qp = -Tableau.Get(ip + 1, k + 1) / Tableau.Get(ip + 1, kp + 1);
                q0 = -Tableau.Get(r + 1, k + 1) / pivotCell;
                if (q0 != qp) {
                    break;
                }
            }
            // If all N columns tie, the earlier row stays. q1 needs no update, as both ratios are
            // equal.
            if (q0 < qp) {
                ip = r;
            }
        }
    }
    return ip;
}

TRowChoice TSimplexSolver::ChooseBoundedRow(int kp, std::span<const double> upper) const {
    TRowChoice falling;
    falling.row = ChooseRow(kp, falling.ratio);
    TRowChoice rising;
    rising.toUpper = true;
    for (int r = 1; r <= M; ++r) {
        Extended cell = Tableau.Get(r + 1, kp + 1);
        if (!(cell > Epsilon) || std::isinf(upper[std::size_t(r)])) {
            continue;
        }
        // With bound 5, right-hand side 2 and cell 0.5, the bound is reached after a rise of 6.
        Real6 q = (Extended(upper[std::size_t(r)]) - Tableau.Get(r + 1, 1)) / cell;
        if (rising.row == 0 || q < rising.ratio) {
            rising.row = r;
            rising.ratio = q;
        }
    }
    return rising.row != 0 && (falling.row == 0 || rising.ratio < falling.ratio) ? rising : falling;
}

// Each row first scales its own pivot-column cell by piv, then subtracts that multiple of the
// pivot row; the pivot row itself is scaled last, so every update reads it unscaled.
void TSimplexSolver::Pivot(int i1, int k1, int ip, int kp) {
    // The pivot cell must not be 0. With pivot cell -2 and right-hand side 6, piv is -0.5 and the
    // row's new right-hand side 3; a row with cell 4 and right-hand side 1 gets 1 - 6 * -2 = 13.
    Real6 piv = 1.0L / Tableau.Get(ip + 1, kp + 1);
    for (int r = 1; r <= i1 + 1; ++r) {
        if (r == ip + 1) {
            continue;
        }
        Tableau.Put(r, kp + 1, Tableau.Get(r, kp + 1) * piv);
        for (int c = 1; c <= k1 + 1; ++c) {
            if (c != kp + 1) {
                Tableau.Put(r, c, Tableau.Get(r, c) - Tableau.Get(ip + 1, c) * Tableau.Get(r, kp + 1));
            }
        }
    }
    for (int c = 1; c <= k1 + 1; ++c) {
        if (c != kp + 1) {
            Tableau.Put(ip + 1, c, Tableau.Get(ip + 1, c) * -piv);
        }
    }
    Tableau.Put(ip + 1, kp + 1, piv);
}

TTableauSteps::TTableauSteps(TSimplexSolver& solver) : solver_(solver), count_(solver.N) {
    candidates_.Resize(count_);
    for (int k = 1; k <= count_; ++k) {
        candidates_.Put(k, k);
    }
}

// The entries after kp's move one place down.
void TTableauSteps::DropCandidate(int kp) {
    int j = 1;
    while (j <= count_ && candidates_.Get(j) != kp) {
        ++j;
    }
    if (j <= count_) {
        // Shrinking the count first keeps the read at j + 1 within the old list: dropping 2 from
        // 1, 2, 3, 4 leaves 1, 3, 4.
        --count_;
        for (; j <= count_; ++j) {
            candidates_.Put(j, candidates_.Get(j + 1));
        }
    }
}

void TTableauSteps::FillPhaseOneRow() {
    TMatrix& a = solver_.Tableau;
    const int m = solver_.M;
    for (int k = 1; k <= solver_.N + 1; ++k) {
        Real6 s = 0.0L;
        for (int i = solver_.M1 + 1; i <= m; ++i) {
            // Each partial sum is rounded, so the row order can affect the last bits.
            s = s + a.Get(i + 1, k);
        }
        a.Put(m + 2, k, -s);
    }
}

void TTableauSteps::TurnColumn(int kp) {
    TMatrix& a = solver_.Tableau;
    const int m = solver_.M;
    // The loop below also turns this cell, so v ends as -(v + 1): -1 becomes 0.
    a.Put(m + 2, kp + 1, a.Get(m + 2, kp + 1) + 1.0L);
    for (int r = 1; r <= m + 2; ++r) {
        a.Put(r, kp + 1, -a.Get(r, kp + 1));
    }
}

void TTableauSteps::TurnRow(int i) {
    TMatrix& a = solver_.Tableau;
    for (int c = 1; c <= solver_.N + 1; ++c) {
        a.Put(i + 1, c, -a.Get(i + 1, c));
    }
}

void TTableauSteps::ComplementColumn(int i1, int kp, Real6 upper) {
    TMatrix& a = solver_.Tableau;
    for (int r = 1; r <= i1 + 1; ++r) {
        // The right-hand side must read the cell before its sign changes: 2 with cell 3 and upper
        // 4 becomes 14, and the cell -3.
        a.Put(r, 1, a.Get(r, 1) + a.Get(r, kp + 1) * Extended(upper));
        a.Put(r, kp + 1, -a.Get(r, kp + 1));
    }
}

void TTableauSteps::ComplementRow(int i, Real6 upper) {
    TMatrix& a = solver_.Tableau;
    a.Put(i + 1, 1, Extended(upper) - a.Get(i + 1, 1));
    for (int c = 2; c <= solver_.N + 1; ++c) {
        a.Put(i + 1, c, -a.Get(i + 1, c));
    }
}

int TTableauSteps::ChooseDualColumn(int ip) const {
    const TMatrix& a = solver_.Tableau;
    int kp = 0;
    Real6 best;
    for (int j = 1; j <= count_; ++j) {
        const int k = candidates_.Get(j);
        const Extended cell = a.Get(ip + 1, k + 1);
        if (!(cell > Epsilon)) {
            continue;
        }
        const Real6 ratio = a.Get(1, k + 1) / cell;
        // The ratio closest to 0 keeps the other reduced costs from rising above 0: of objective
        // cells -6 and -1 over row cells 2 and 1, the second wins, and the first cost becomes -6 -
        // 2 * -1 = -4.
        if (kp == 0 || ratio > best) {
            kp = k;
            best = ratio;
        }
    }
    return kp;
}
