#include <algorithm>
#include <iterator>

#include "ListError.h"
#include "SimplexSolver.h"

// The exchange step around cell (ip + 1, kp + 1) over rows 1..i1 + 1 and columns 1..k1 + 1. Each
// row first scales its own pivot-column cell by piv, then subtracts that multiple of the pivot row;
// the pivot row itself is scaled last, so every update reads it unscaled.
void TSimplexSolver::Pivot(int i1, int k1, int ip, int kp) {
    if (SkipZeros) {
        PivotSkippingZeros(i1, k1, ip, kp);
    } else {
        PivotInOrder(i1, k1, ip, kp);
    }
}

void TSimplexSolver::PivotInOrder(int i1, int k1, int ip, int kp) {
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

// The same cells with the same values, column by column down the contiguous column lists. A cell
// whose multiplier or pivot-row value is 0 would be stored back unchanged (x - 0 * y is x, and
// Real6 zero is always +0), so it is not visited at all.
void TSimplexSolver::PivotSkippingZeros(int i1, int k1, int ip, int kp) {
    Real6 piv = 1.0L / Tableau.Get(ip + 1, kp + 1);
    // Every cell the step touches must exist; checked once, then the loops index directly.
    int lastRow = std::max(i1, ip);
    for (int c = 0; c <= std::max(k1, kp); ++c) {
        CheckListIndex(c, std::ssize(Tableau.Columns));
        CheckListIndex(lastRow, Tableau.Columns[std::size_t(c)].Count());
    }
    std::span<TRealDetails> pivotColumn = Tableau.Columns[std::size_t(kp)].Boxes();
    pivotRows_.clear();
    for (int r = 0; r <= i1; ++r) {
        Real6& cell = pivotColumn[std::size_t(r)].Value;
        if (r != ip && cell != 0) {
            cell = cell * piv;
            if (cell != 0) {
                pivotRows_.push_back(r);
            }
        }
    }
    Extended scale = -piv;
    for (int c = 0; c <= k1; ++c) {
        if (c == kp) {
            continue;
        }
        std::span<TRealDetails> column = Tableau.Columns[std::size_t(c)].Boxes();
        Real6& pivotRowCell = column[std::size_t(ip)].Value;
        Extended p = pivotRowCell;
        if (p == 0) {
            continue;
        }
        for (int r : pivotRows_) {
            Real6& cell = column[std::size_t(r)].Value;
            cell = cell - p * pivotColumn[std::size_t(r)].Value;
        }
        pivotRowCell = p * scale;
    }
    pivotColumn[std::size_t(ip)].Value = piv;
}
