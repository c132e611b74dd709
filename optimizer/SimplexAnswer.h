// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a solve found, as a value: the status, the optimal objective, and for each variable whether
// it is basic, where, and its value. The variables are numbered from 0: first the program's
// columns, then one per row (its slack, or its surplus), Variable(row) = ColumnCount + row.
//
// For ranging, the rates of a nonbasic variable: how much the objective and each basic variable
// change per unit that variable rises from 0 (the final tableau's column of that variable). These
// are read from the solver's final tableau, which the answer borrows: an answer lives no longer
// than its solver, and the solver is not solved again while it is read.
//
// A solve with bounds (TSimplexSolver::UpperBounds, Shifts, RowPlaces) answers as the same
// program with each bound a row of its own would: the bound's row has a position and a slack or
// surplus too (its room), and the basis is that of the program with the rows. The solver's
// variable y is the amount x less its lower bound L, at most U - L. A y basic in the tableau leaves
// x basic there, and the rooms y (lower bound) and U - x (upper bound) basic in their bounds'
// positions, all moving with the tableau's row. A y at 0 leaves x basic at L in its lower bound's
// position, the lower room nonbasic in y's column; a y at U - L (complemented) leaves x basic at U
// in its upper bound's position, the upper room nonbasic in y's column; the other room is basic.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "optimizer/Matrix.h"
#include "portfolio/Real6.h"

class TSimplexSolver;

class TSimplexAnswer {
public:
    struct TVariable {
        bool Basic = false;
        // Basic: its position in the basis (0 .. RowCount - 1); nonbasic: its own (0 ..
        // ColumnCount - 1), which names its rates.
        int Position = 0;
        Real6 Value = 0.0L; // 0 when nonbasic
    };

    // A rate of a nonbasic variable; Position is a basic position, or ObjectivePosition.
    struct TRate {
        int Position = 0;
        Real6 Rate = 0.0L;
    };
    static constexpr int ObjectivePosition = -1;

    // The solver's Status (TSimplexSolver::StatusOptimum ...).
    std::uint8_t Status = 0;
    // The objective at the end of the solve; none when the solver had no tableau to solve.
    std::optional<Real6> Objective;

    // The answer of solver's last Solve; the variables only when it found an optimum.
    explicit TSimplexAnswer(const TSimplexSolver& solver);

    int ColumnCount() const { return columns_; }
    int RowCount() const { return rows_; }
    int VariableOfRow(int row) const { return columns_ + row; }
    const TVariable& Variable(int variable) const { return variables_.at(std::size_t(variable)); }
    // At its bound: nonbasic, or basic within the solver's tolerance of 0.
    bool AtZero(int variable) const {
        const TVariable& v = Variable(variable);
        return !v.Basic || v.Value <= Epsilon;
    }
    // The values of the basic positions, in order.
    std::span<const Real6> BasicValues() const { return basicValues_; }
    // The variable basic at each position, in order.
    std::span<const int> BasicVariables() const { return basicVariables_; }

    // Calls visit(TRate) for each nonzero rate of a nonbasic variable, basic positions in
    // increasing order, the objective's first.
    template <typename Visit>
    void ForEachRate(int variable, Visit&& visit) const {
        const int column = Variable(variable).Position + 1;
        if (bounds_ != nullptr) {
            for (const TRate& rate : BoundedRates(column)) {
                visit(rate);
            }
            return;
        }
        for (const TMatrixCell& cell : finalTableau_->ColumnList(column).Cells()) {
            if (cell.Row > rows_) {
                break; // the rows of the first phase and beyond
            }
            if (cell.Value != 0.0L) {
                visit(TRate{.Position = cell.Row - 1, .Rate = cell.Value});
            }
        }
    }

private:
    // What a solve with bounds needs besides the tableau: the solver's variables and bounds, the
    // position of each constraint row and of each variable's bounds (-1: none).
    struct TBounds {
        const TSimplexSolver* Solver = nullptr;
        std::vector<int> PositionOfRow; // by constraint row 1..M
        std::vector<int> LowerPosition; // by variable 1..N at index k - 1
        std::vector<int> UpperPosition; // likewise
    };
    void ReadBounded(const TSimplexSolver& solver);
    // The bounds of one solver variable as the answer reads them.
    struct TVariableBounds {
        int Lower = -1; // the positions of its bounds' rows
        int Upper = -1;
        Extended Shift = 0.0L; // its lower bound
        Extended Range = 0.0L; // its upper bound less its lower one
        bool Complemented = false;
        bool Any() const { return Lower >= 0 || Upper >= 0; }
    };
    // The bounds of solver variable v (1..N + M): none for a row's variable.
    TVariableBounds BoundsOf(int v) const;
    // The answer's variable of solver variable v (1..N + M).
    int AnswerVariable(int v) const;
    // The rates of the nonbasic variable in tableau column column (1..N), positions in order.
    std::span<const TRate> BoundedRates(int column) const;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<TVariable> variables_;
    std::vector<Real6> basicValues_;
    std::vector<int> basicVariables_;
    const TMatrix* finalTableau_ = nullptr;
    std::unique_ptr<TBounds> bounds_; // none for a solve without bounds
    mutable std::vector<TRate> rates_;
};
