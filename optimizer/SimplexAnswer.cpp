// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/SimplexAnswer.h"

#include <algorithm>

#include "optimizer/SimplexSolver.h"

TSimplexAnswer::TSimplexAnswer(const TSimplexSolver& solver)
    : Status(solver.Status), columns_(solver.N), rows_(solver.M), finalTableau_(&solver.Tableau) {
    if (solver.Tableau.ColCount > 0) {
        Objective = solver.Tableau.Get(1, 1);
    }
    if (solver.Status != TSimplexSolver::StatusOptimum || !Objective) {
        return;
    }
    if (solver.HasBounds()) {
        ReadBounded(solver);
        return;
    }
    variables_.resize(std::size_t(columns_) + std::size_t(rows_));
    for (int k = 1; k <= columns_; ++k) {
        variables_.at(std::size_t(solver.NonBasicVars.Get(k) - 1)) = {.Basic = false, .Position = k - 1};
    }
    basicValues_.resize(std::size_t(rows_));
    basicVariables_.resize(std::size_t(rows_));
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
    rows_ = solver.RowPlaces.empty() ? m : int(solver.RowPlaces.size());
    bounds.PositionOfRow.assign(std::size_t(m) + 1, -1);
    bounds.PositionOfBound.assign(std::size_t(columns_), -1);
    for (int r = 0; r < rows_; ++r) {
        const int place = solver.RowPlaces.empty() ? r + 1 : solver.RowPlaces[std::size_t(r)];
        if (place > 0) {
            bounds.PositionOfRow.at(std::size_t(place)) = r;
        } else {
            bounds.PositionOfBound.at(std::size_t(-place - 1)) = r;
        }
    }
    variables_.resize(std::size_t(columns_) + std::size_t(rows_));
    basicValues_.resize(std::size_t(rows_));
    basicVariables_.resize(std::size_t(rows_));
    auto setBasic = [&](int variable, int position, Real6 value) {
        variables_.at(std::size_t(variable)) = {.Basic = true, .Position = position, .Value = value};
        basicValues_.at(std::size_t(position)) = value;
        basicVariables_.at(std::size_t(position)) = variable;
    };
    auto boundOf = [&](int v) { return Real6(Extended(solver.UpperOf(v))); };
    for (int k = 1; k <= columns_; ++k) {
        const int v = solver.NonBasicVars.Get(k);
        const int boundPosition = v <= columns_ ? bounds.PositionOfBound[std::size_t(v - 1)] : -1;
        if (boundPosition < 0) {
            variables_.at(std::size_t(AnswerVariable(v))) = {.Basic = false, .Position = k - 1};
        } else if (solver.Complemented[std::size_t(v - 1)] != 0) {
            variables_.at(std::size_t(columns_ + boundPosition)) = {.Basic = false, .Position = k - 1};
            setBasic(v - 1, boundPosition, boundOf(v));
        } else {
            variables_.at(std::size_t(v - 1)) = {.Basic = false, .Position = k - 1};
            setBasic(columns_ + boundPosition, boundPosition, boundOf(v));
        }
    }
    for (int i = 1; i <= m; ++i) {
        const TMatrixCell* cell = solver.Tableau.ColumnList(0).Find(i);
        const Real6 b = cell != nullptr ? cell->Value : Real6();
        const int v = solver.BasicVars.Get(i);
        const int position = bounds.PositionOfRow[std::size_t(i)];
        const int boundPosition = v <= columns_ ? bounds.PositionOfBound[std::size_t(v - 1)] : -1;
        if (boundPosition < 0) {
            setBasic(AnswerVariable(v), position, b);
            continue;
        }
        const Real6 fromBound = Extended(boundOf(v)) - Extended(b);
        const bool complemented = solver.Complemented[std::size_t(v - 1)] != 0;
        setBasic(v - 1, position, complemented ? fromBound : b);
        setBasic(columns_ + boundPosition, boundPosition, complemented ? b : fromBound);
    }
}

int TSimplexAnswer::AnswerVariable(int v) const {
    return v <= columns_ ? v - 1 : columns_ + bounds_->PositionOfRow.at(std::size_t(v - columns_));
}

// A basic variable with a bound moves with its row's rate and its slack against it; when it is
// complemented the tableau's row is its slack's, so the two swap. The column's own variable, when
// bounded, moves its bound's basic variable (the slack, or the complemented variable) by -1.
std::span<const TSimplexAnswer::TRate> TSimplexAnswer::BoundedRates(int column) const {
    const TSimplexSolver& solver = *bounds_->Solver;
    rates_.clear();
    for (const TMatrixCell& cell : finalTableau_->ColumnList(column).Cells()) {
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
        const int v = solver.BasicVars.Get(cell.Row);
        const int position = bounds_->PositionOfRow[std::size_t(cell.Row)];
        const int boundPosition = v <= columns_ ? bounds_->PositionOfBound[std::size_t(v - 1)] : -1;
        if (boundPosition < 0) {
            rates_.push_back({.Position = position, .Rate = cell.Value});
            continue;
        }
        const bool complemented = solver.Complemented[std::size_t(v - 1)] != 0;
        rates_.push_back({.Position = position, .Rate = complemented ? cell.Value.Negated() : cell.Value});
        rates_.push_back({.Position = boundPosition, .Rate = complemented ? cell.Value : cell.Value.Negated()});
    }
    const int own = solver.NonBasicVars.Get(column);
    if (own <= columns_ && bounds_->PositionOfBound[std::size_t(own - 1)] >= 0) {
        rates_.push_back({.Position = bounds_->PositionOfBound[std::size_t(own - 1)], .Rate = -1.0L});
    }
    std::sort(rates_.begin(), rates_.end(), [](const TRate& a, const TRate& b) { return a.Position < b.Position; });
    return rates_;
}
