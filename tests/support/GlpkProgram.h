// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The linear program the optimizer builds for a portfolio, as a GLPK problem: the same Real6
// coefficients and right-hand sides (read from the tableau BuildTableau fills), maximised by
// GLPK's own simplex in double precision. The reference that benchmarks and tests hold the
// optimizer to.
#include <glpk.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "RecordingMessages.h"
#include "optimizer/PortfolioOptimizer.h"
#include "portfolio/PortfolioInfo.h"

struct TGlpkSolution {
    bool Solved = false; // GLPK found an optimum
    // The optimum is the program's only one: every variable outside the final basis (a fund's
    // amount or a row's slack) has a reduced cost other than 0, so leaving 0 would lose objective.
    bool Unique = false;
    double Objective = 0.0;
    std::vector<double> Amounts; // one per fund of the program, in fund order

    // The optimized return the analysis would report for these amounts: their amount-weighted
    // mean of the funds' returns, in per cent (0 when nothing is placed).
    double Return(const TPortfolioInfo& analysed) const {
        double weighted = 0.0;
        double total = 0.0;
        for (std::size_t j = 0; j < Amounts.size(); ++j) {
            weighted += Amounts[j] * analysed.Funds.Items(int(j)).Return;
            total += Amounts[j];
        }
        return total > 0.0 ? weighted / total : 0.0;
    }
};

class TGlpkProgram {
public:
    // portfolio as the optimizer takes it; its unselected funds are left out.
    explicit TGlpkProgram(const TPortfolioInfo& portfolio) {
        TRecordingMessages messages;
        TPortfolioOptimizer optimizer(messages);
        optimizer.Portfolio.Assign(portfolio);
        optimizer.RemoveUnselectedFunds();
        optimizer.BuildTableau();
        const TSimplexSolver& solver = optimizer.Solver;
        rows_ = solver.M;
        columns_ = solver.N;
        lessOrEqualRows_ = solver.M1;
        for (int j = 1; j <= columns_; ++j) {
            objective_.push_back(double(solver.Tableau.Get(1, j + 1)));
        }
        for (int i = 1; i <= rows_; ++i) {
            rightHandSides_.push_back(double(solver.Tableau.Get(i + 1, 1)));
        }
        // Only the written cells can be nonzero (their rows are zero-based, the objective first);
        // they go to GLPK row by row, as a reading of every cell would give them.
        struct TCoefficient {
            int row;
            int column;
            double value;
        };
        std::vector<TCoefficient> coefficients;
        for (int j = 1; j <= columns_; ++j) {
            for (const TMatrixCell& cell : solver.Tableau.ColumnList(j).Cells()) {
                if (cell.Row >= 1 && cell.Row <= rows_ && cell.Value.AsDouble() != 0) {
                    // The tableau holds each coefficient with its sign reversed.
                    coefficients.push_back({cell.Row, j, -cell.Value.AsDouble()});
                }
            }
        }
        std::stable_sort(coefficients.begin(), coefficients.end(),
                         [](const TCoefficient& a, const TCoefficient& b) { return a.row < b.row; });
        for (const TCoefficient& coefficient : coefficients) {
            rowIndex_.push_back(coefficient.row);
            columnIndex_.push_back(coefficient.column);
            values_.push_back(coefficient.value);
        }
    }

    // Constraint i (one-based: 1 to 3 the stocks, bonds and cash caps, 3 + j the minimum of fund j).
    void SetRightHandSide(int i, double value) { rightHandSides_.at(std::size_t(i - 1)) = value; }
    double RightHandSide(int i) const { return rightHandSides_.at(std::size_t(i - 1)); }

    // Floating: GLPK's simplex in double precision. Exact: then GLPK's rational simplex from its
    // basis, whose optimum is the exact one (its figures rounded to double).
    enum class TArithmetic { Floating, Exact };

    TGlpkSolution Solve(TArithmetic arithmetic = TArithmetic::Floating) const {
        glp_prob* problem = glp_create_prob();
        glp_set_obj_dir(problem, GLP_MAX);
        glp_add_rows(problem, rows_);
        for (int i = 1; i <= rows_; ++i) {
            const double b = rightHandSides_[std::size_t(i - 1)];
            glp_set_row_bnds(problem, i, i <= lessOrEqualRows_ ? GLP_UP : GLP_LO, b, b);
        }
        glp_add_cols(problem, columns_);
        for (int j = 1; j <= columns_; ++j) {
            glp_set_col_bnds(problem, j, GLP_LO, 0.0, 0.0);
            glp_set_obj_coef(problem, j, objective_[std::size_t(j - 1)]);
        }
        // GLPK's arrays are one-based: element 0 is not read.
        std::vector<int> ia = {0};
        std::vector<int> ja = {0};
        std::vector<double> ar = {0.0};
        ia.insert(ia.end(), rowIndex_.begin(), rowIndex_.end());
        ja.insert(ja.end(), columnIndex_.begin(), columnIndex_.end());
        ar.insert(ar.end(), values_.begin(), values_.end());
        glp_load_matrix(problem, int(values_.size()), ia.data(), ja.data(), ar.data());
        glp_smcp parameters;
        glp_init_smcp(&parameters);
        parameters.msg_lev = GLP_MSG_OFF;
        TGlpkSolution solution;
        solution.Solved = glp_simplex(problem, &parameters) == 0 && glp_get_status(problem) == GLP_OPT;
        if (solution.Solved && arithmetic == TArithmetic::Exact) {
            solution.Solved = glp_exact(problem, &parameters) == 0 && glp_get_status(problem) == GLP_OPT;
        }
        if (solution.Solved) {
            solution.Objective = glp_get_obj_val(problem);
            solution.Unique = true;
            for (int j = 1; j <= columns_; ++j) {
                solution.Amounts.push_back(glp_get_col_prim(problem, j));
                solution.Unique =
                    solution.Unique && (glp_get_col_stat(problem, j) == GLP_BS || glp_get_col_dual(problem, j) != 0.0);
            }
            for (int i = 1; i <= rows_; ++i) {
                solution.Unique =
                    solution.Unique && (glp_get_row_stat(problem, i) == GLP_BS || glp_get_row_dual(problem, i) != 0.0);
            }
        }
        glp_delete_prob(problem);
        return solution;
    }

private:
    int rows_ = 0;
    int columns_ = 0;
    int lessOrEqualRows_ = 0;
    std::vector<double> objective_;
    std::vector<double> rightHandSides_;
    std::vector<int> rowIndex_;
    std::vector<int> columnIndex_;
    std::vector<double> values_;
};
