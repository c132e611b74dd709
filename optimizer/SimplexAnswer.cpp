// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/SimplexAnswer.h"

#include <algorithm>

#include "optimizer/SimplexSolver.h"

// Turns a solver's finished state into basic and nonbasic variables with positions and values,
// numbered without regard to how the tableau stores them. The constructor takes the status and
// objective, then either reads the tableau directly or, for a solve with bounds, hands over to
// ReadBounded. That method fills bounds_ first, because BoundsOf, AnswerVariable and BoundedRates
// all read it. Values are copied here, but finalTableau_ and bounds_->Solver still point into the
// solver, so rates asked for later come from whatever its tableau holds then.
TSimplexAnswer::TSimplexAnswer(const TSimplexSolver& solver)
    : Status(solver.Status), columns_(solver.N), rows_(solver.M), finalTableau_(&solver.Tableau) {
    if (solver.Tableau.ColCount > 0) {
        Objective = solver.Tableau.Get(1, 1);
    }
    // After this return variables_ stays empty, so Variable() throws, although ColumnCount and
    // RowCount already report the solver's sizes.
    if (solver.Status != TSimplexSolver::StatusOptimum || !Objective) {
        return;
    }
    if (solver.HasBounds()) {
        ReadBounded(solver);
        return;
    }
    variables_.resize(std::size_t(columns_) + std::size_t(rows_));
    for (int k = 1; k <= columns_; ++k) {
        // The solver numbers variables from 1, the answer from 0. With 2 columns, an entry of 4 is
        // answer variable 3, the slack of the second row.
        variables_.at(std::size_t(solver.NonBasicVars.Get(k) - 1)) = {.Basic = false, .Position = k - 1};
    }
    basicValues_.resize(std::size_t(rows_));
    basicVariables_.resize(std::size_t(rows_));
    // A row without a cell in this column keeps the zero from resize; the objective's row 0 and
    // rows past the constraints are skipped.
    for (const TMatrixCell& cell : solver.Tableau.ColumnList(0).Cells()) {
        if (cell.Row >= 1 && cell.Row <= rows_) {
            basicValues_[std::size_t(cell.Row - 1)] = cell.Value;
        }
    }
    for (int i = 1; i <= rows_; ++i) {
        const int variable = solver.BasicVars.Get(i) - 1;
        basicVariables_[std::size_t(i - 1)] = variable;
        variables_.at(std::size_t(variable)) = {
            .Basic = true, .Position = i - 1, .Value = basicValues_[std::size_t(i - 1)]};
    }
}

void TSimplexAnswer::ReadBounded(const TSimplexSolver& solver) {
    bounds_ = std::make_unique<TBounds>();
    TBounds& bounds = *bounds_;
    bounds.Solver = &solver;
    const int m = solver.M;
    // Bound rows count as rows here, so this can exceed the solver's M and replaces the value set
    // by the constructor.
    rows_ = solver.RowPlaces.empty() ? m : int(solver.RowPlaces.size());
    // Tableau rows start at 1, so entry 0 is never assigned a position.
    bounds.PositionOfRow.assign(std::size_t(m) + 1, -1);
    bounds.LowerPosition.assign(std::size_t(columns_), -1);
    bounds.UpperPosition.assign(std::size_t(columns_), -1);
    for (int r = 0; r < rows_; ++r) {
        const TSimplexSolver::TRowPlace place =
            solver.RowPlaces.empty() ? TSimplexSolver::TRowPlace{.Row = r + 1} : solver.RowPlaces[std::size_t(r)];
        if (place.Row > 0) {
            bounds.PositionOfRow.at(std::size_t(place.Row)) = r;
        } else {
            (place.Lower ? bounds.LowerPosition : bounds.UpperPosition).at(std::size_t(place.Variable - 1)) = r;
        }
    }
    variables_.resize(std::size_t(columns_) + std::size_t(rows_));
    basicValues_.resize(std::size_t(rows_));
    basicVariables_.resize(std::size_t(rows_));
    // Keeps the three arrays in agreement: the variable knows its position, and the position knows
    // its variable and value.
    auto setBasic = [&](int variable, int position, Real6 value) {
        variables_.at(std::size_t(variable)) = {.Basic = true, .Position = position, .Value = value};
        basicValues_.at(std::size_t(position)) = value;
        basicVariables_.at(std::size_t(position)) = variable;
    };
    auto room = [&](int position) { return columns_ + position; };
    for (int k = 1; k <= columns_; ++k) {
        const int v = solver.NonBasicVars.Get(k);
        const TVariableBounds b = BoundsOf(v);
        // Row variables come this way too, since BoundsOf reports no bounds for them.
        if (!b.Any()) {
            variables_.at(std::size_t(AnswerVariable(v))) = {.Basic = false, .Position = k - 1};
        } else if (b.Complemented) {
            // With bounds 2 and 10, Shift is 2 and Range 8: x is basic at 10, its upper room is
            // nonbasic, and its lower room is basic at 8.
            variables_.at(std::size_t(room(b.Upper))) = {.Basic = false, .Position = k - 1};
            setBasic(v - 1, b.Upper, b.Shift + b.Range);
            if (b.Lower >= 0) {
                setBasic(room(b.Lower), b.Lower, b.Range);
            }
        } else {
            if (b.Lower >= 0) {
                variables_.at(std::size_t(room(b.Lower))) = {.Basic = false, .Position = k - 1};
                setBasic(v - 1, b.Lower, b.Shift);
            } else {
                // With no lower row there is no lower room to stand for the column, so the
                // variable itself is the nonbasic one.
                variables_.at(std::size_t(v - 1)) = {.Basic = false, .Position = k - 1};
            }
            if (b.Upper >= 0) {
                setBasic(room(b.Upper), b.Upper, b.Range);
            }
        }
    }
    for (int i = 1; i <= m; ++i) {
        const TMatrixCell* cell = solver.Tableau.ColumnList(0).Find(i);
        const Real6 value = cell != nullptr ? cell->Value : Real6();
        const int v = solver.BasicVars.Get(i);
        const int position = bounds.PositionOfRow[std::size_t(i)];
        const TVariableBounds b = BoundsOf(v);
        if (!b.Any()) {
            setBasic(AnswerVariable(v), position, value);
            continue;
        }
        // A complemented row holds Range - y. With Shift 2, Range 8 and a value of 3, y is 5, so x
        // is 7, the lower room 5 and the upper room 3.
        const Real6 y = b.Complemented ? Real6(b.Range - Extended(value)) : value;
        setBasic(v - 1, position, b.Shift + Extended(y));
        if (b.Lower >= 0) {
            setBasic(room(b.Lower), b.Lower, y);
        }
        if (b.Upper >= 0) {
            setBasic(room(b.Upper), b.Upper, b.Range - Extended(y));
        }
    }
}

TSimplexAnswer::TVariableBounds TSimplexAnswer::BoundsOf(int v) const {
    const TSimplexSolver& solver = *bounds_->Solver;
    if (v > columns_) {
        return {};
    }
    const std::size_t k = std::size_t(v - 1);
    return {.Lower = bounds_->LowerPosition[k],
            .Upper = bounds_->UpperPosition[k],
            .Shift = solver.Shifts.empty() ? 0.0L : Extended(solver.Shifts[k]),
            .Range = Extended(solver.UpperOf(v)),
            .Complemented = solver.Complemented[k] != 0};
}

int TSimplexAnswer::AnswerVariable(int v) const {
    // A row's variable follows its constraint's position, which bound rows listed earlier push
    // back. With 2 columns and tableau row 1 at position 3, solver variable 3 becomes answer
    // variable 5.
    return v <= columns_ ? v - 1 : columns_ + bounds_->PositionOfRow.at(std::size_t(v - columns_));
}

// The amount x and its lower room y move with the tableau's row (against it when complemented),
// the upper room against them. The column's own variable moves its basic bound rows by 1 each:
// at 0, x (in the lower bound's position) rises with the lower room and the upper room falls;
// complemented, x (in the upper bound's position) and the lower room fall as the upper room rises.
std::span<const TSimplexAnswer::TRate> TSimplexAnswer::BoundedRates(int column) const {
    const TSimplexSolver& solver = *bounds_->Solver;
    // The returned span views this shared buffer, so the next call overwrites it; a visitor must
    // not ask for other bounded rates while iterating.
    rates_.clear();
    for (const TMatrixCell& cell : finalTableau_->ColumnList(column).Cells()) {
        // Stopping here relies on the cells coming in increasing row order.
        if (cell.Row > solver.M) {
            break;
        }
        if (cell.Value == 0.0L) {
            continue;
        }
        if (cell.Row == 0) {
            rates_.push_back({.Position = ObjectivePosition, .Rate = cell.Value});
            continue;
        }
        const int position = bounds_->PositionOfRow[std::size_t(cell.Row)];
        const TVariableBounds b = BoundsOf(solver.BasicVars.Get(cell.Row));
        // For a complemented variable a cell of 2 means x and its lower room change by -2 and the
        // upper room by 2.
        const Real6 withAmount = b.Complemented ? cell.Value.Negated() : cell.Value;
        rates_.push_back({.Position = position, .Rate = withAmount});
        if (b.Lower >= 0) {
            rates_.push_back({.Position = b.Lower, .Rate = withAmount});
        }
        if (b.Upper >= 0) {
            rates_.push_back({.Position = b.Upper, .Rate = withAmount.Negated()});
        }
    }
    // These rates have no cell in the tableau, because the solver keeps the column variable's
    // bounds outside it.
    const TVariableBounds own = BoundsOf(solver.NonBasicVars.Get(column));
    if (own.Complemented) {
        rates_.push_back({.Position = own.Upper, .Rate = -1.0L});
        if (own.Lower >= 0) {
            rates_.push_back({.Position = own.Lower, .Rate = -1.0L});
        }
    } else {
        if (own.Lower >= 0) {
            rates_.push_back({.Position = own.Lower, .Rate = 1.0L});
        }
        if (own.Upper >= 0) {
            rates_.push_back({.Position = own.Upper, .Rate = -1.0L});
        }
    }
    // Bound positions may fall between constraint positions, so the order of the tableau's rows is
    // not enough; ObjectivePosition is -1 and sorts first.
    std::sort(rates_.begin(), rates_.end(), [](const TRate& a, const TRate& b) { return a.Position < b.Position; });
    return rates_;
}
