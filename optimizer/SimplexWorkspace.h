// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simplex steps on a working form of the tableau that visits only cells that may be nonzero.
// The allocation model's tableau is almost empty (one cell per minimum row, besides the three
// asset-class rows and the objectives), so the steps cost about what the nonzero cells cost.
//
// The constraint rows stay in the tableau's own columns, which hold only their written cells in
// row order, so a column is read straight down its cells. The two objective rows, which
// ChooseColumn reads, are kept apart as TObjectiveRow and go back into the tableau when the
// workspace ends. Each constraint row keeps the list of columns in which it has a written cell,
// grown as pivots fill cells in: a cell that is not written is 0 and needs no visit, since
// every step leaves it, or what it adds, unchanged (x - 0 * y is x, a sum gains nothing from 0,
// and 0 turns into 0). Memory grows with the written cells, never with rows x columns.
//
// Every value is computed and stored exactly as the reference steps of TTableauSteps compute
// and store it; only the cells visited differ.
#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

#include "optimizer/Matrix.h"
#include "optimizer/ObjectiveRow.h"
#include "optimizer/SimplexSteps.h"

class TSimplexWorkspace final : public ISimplexSteps {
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
    TRowChoice ChooseBoundedRow(int kp, std::span<const double> upper) const override;
    int ChooseDualColumn(int ip) const override;
    void Pivot(int i1, int k1, int ip, int kp) override;
    void FillPhaseOneRow() override;
    Extended PhaseOneObjective() const override { return phaseOne_[0]; }
    void TurnColumn(int kp) override;
    void TurnRow(int i) override;
    void ComplementColumn(int i1, int kp, Real6 upper) override;
    void ComplementRow(int i, Real6 upper) override;
    Real6 RightHandSide(int i) const override { return ConstraintValue(i, 0); }
    void ClearRightHandSide(int i) override;
    // Fills the cell in where none is written.
    void SetRightHandSide(int i, Real6 value) override;

private:
    // A constraint row whose cell in the pivot column is not 0, with that cell after scaling.
    struct TMultiplier {
        std::int32_t row;
        Real6 value;
    };

    // Rows and columns are numbered from 0 as in the tableau's lists: row 0 is the objective,
    // rows 1..m the constraints, row m + 1 the phase-1 objective; column 0 the right-hand sides.
    TMatrixColumn& Column(int col) const { return *columns_[std::size_t(col)]; }
    // The written cell of a constraint row that has one.
    Real6& Cell(int row, int col) const { return Column(col).Find(row)->Value; }
    // A constraint cell, 0 where none is written.
    Real6 ConstraintValue(int row, int col) const;
    // Any cell, the objective rows included.
    Real6 ValueAt(int row, int col) const;
    // The written cells of column col in the constraint rows: all but the first and the last,
    // the objective rows, unless the tableau has rows below them.
    std::span<TMatrixCell> ConstraintCells(int col) const {
        std::span<TMatrixCell> cells = Column(col).Cells();
        return cells.back().Row == m_ + 1 ? cells.subspan(1, cells.size() - 2) : Column(col).CellsOfRows(1, m_ + 1);
    }
    // ChooseRow, with the ratio of the row it chose.
    int ChooseRow(int kp, Real6& ratio) const;
    // Whether row r rather than row ip leaves when both have the same ratio in column kp.
    bool TieGoesToLater(int ip, int r, int kp) const;
    // Scales column kp of rows 0..i1 but ip by piv; keeps the constraint rows whose multiplier is
    // not 0 in multipliers_.
    void ScalePivotColumn(int i1, int ip, int kp, Real6 piv);
    // Column c of every multiplier row, and of the objective rows, less p times the multiplier;
    // the number of cells it filled in above pivot row ip.
    int SubtractPivotRow(int i1, int c, Real6 p, int kp, int ip);

    int m_;
    int n_;
    int m1_;
    std::vector<TMatrixColumn*> columns_; // columns 0..n of the tableau
    TObjectiveRow objective_;
    TObjectiveRow phaseOne_;
    std::vector<std::int32_t> candidates_; // in increasing order
    // The rows' column lists take their room from one growing block, freed with the workspace:
    // most rows are short, and an allocation of their own would cost more than the row.
    std::pmr::monotonic_buffer_resource rowMemory_;
    std::pmr::vector<std::pmr::vector<std::int32_t>> rowColumns_; // row r: the columns of its written cells
    std::vector<TMultiplier> multipliers_;                        // in increasing row order
    std::vector<TMatrixFill> fills_;                              // SubtractPivotRow's cells filled in
    mutable std::vector<std::int32_t> tiedRows_;                  // ChooseRow's rows at its smallest ratio so far
};
