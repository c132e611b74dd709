// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/SimplexAnswer.h"

#include "optimizer/SimplexSolver.h"

TSimplexAnswer::TSimplexAnswer(const TSimplexSolver& solver)
    : Status(solver.Status), columns_(solver.N), rows_(solver.M), finalTableau_(&solver.Tableau) {
    if (solver.Tableau.ColCount > 0) {
        Objective = solver.Tableau.Get(1, 1);
    }
    if (solver.Status != TSimplexSolver::StatusOptimum || !Objective) {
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
