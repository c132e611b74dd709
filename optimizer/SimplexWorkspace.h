#pragma once
// The simplex steps on a working form of the tableau that visits only cells that may be nonzero.
// The allocation model's tableau is almost empty (one cell per minimum row, besides the three
// asset-class rows and the objectives), so the steps cost about what the nonzero cells cost.
//
// The constraint rows stay in the tableau's own column lists, each contiguous, so a column is
// read straight down. The two objective rows, which ChooseColumn reads, are kept apart as
// TObjectiveRow and go back into the tableau when the workspace ends. Two bit tables mark
// the constraint cells that may be nonzero, row by row and column by column: a cell that is 0
// needs no visit, since every step leaves it, or what it adds, unchanged (x - 0 * y is x, a sum
// gains nothing from 0, and 0 turns into 0).
//
// Every value is computed and stored exactly as the reference steps of TTableauSteps compute
// and store it; only the cells visited differ.
#include <cstdint>
#include <vector>

#include "optimizer/BitTable.h"
#include "optimizer/ObjectiveRow.h"
#include "optimizer/SimplexSteps.h"

class TSimplexWorkspace final : public TSimplexSteps {
public:
    // m constraint rows, of which the first m1 are less-or-equal rows, and n variables; the
    // tableau must hold at least m + 2 rows and n + 1 columns.
    TSimplexWorkspace(TMatrix& tableau, int m, int n, int m1);
    // Writes the objective rows back into the tableau, however the solve ended.
    ~TSimplexWorkspace() override;
    TSimplexWorkspace(const TSimplexWorkspace&) = delete;
    TSimplexWorkspace& operator=(const TSimplexWorkspace&) = delete;

    TColumnChoice ChooseColumn(int mm, bool byMagnitude) const override;
    void DropCandidate(int kp) override;
    int ChooseRow(int kp) const override;
    void Pivot(int i1, int k1, int ip, int kp) override;
    void FillPhaseOneRow() override;
    Extended PhaseOneObjective() const override { return phaseOne_[0]; }
    void TurnColumn(int kp) override;
    void TurnRow(int i) override;

private:
    // Rows and columns are numbered from 0 as in the tableau's lists: row 0 is the objective,
    // rows 1..m the constraints, row m + 1 the phase-1 objective; column 0 the right-hand sides.
    Real6& Cell(int row, int col) const { return columns_[std::size_t(col)][row].Value; }
    // Any cell, the objective rows included.
    Real6 ValueAt(int row, int col) const;
    void MarkNonzero(int row, int col, bool nonzero = true) {
        rowCells_.SetIf(row, col, nonzero);
        columnCells_.SetIf(col, row, nonzero);
    }
    void MarkNonzeroCells(int col);
    // Whether row r rather than row ip leaves when both have the same ratio in column kp.
    bool TieGoesToLater(int ip, int r, int kp) const;
    // Scales column kp of rows 0..i1 but ip by piv; keeps the constraint rows whose multiplier is
    // not 0 in multiplierRows_.
    void ScalePivotColumn(int i1, int ip, int kp, Real6 piv);
    // Column c of every multiplier row, and of the objective rows, less p times the multiplier.
    // p is read from the pivot row in every update: a working-precision copy would be spilled
    // as 80 bits, which are slow to load.
    void SubtractPivotRow(int i1, int c, const Real6& p, int kp);

    int m_;
    int n_;
    int m1_;
    std::vector<TRealDetails*> columns_;
    TObjectiveRow objective_;
    TObjectiveRow phaseOne_;
    std::vector<std::int32_t> candidates_; // in increasing order
    TBitTable rowCells_;                   // row r, column c: cell (r, c) may be nonzero
    TBitTable columnCells_;                // the same marks column by column
    std::vector<int> multiplierRows_;
};
