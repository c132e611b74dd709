// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The linear program the optimizer builds for a portfolio, as a GLPK problem: the same Real6
// costs, coefficients and right-hand sides (the allocation model's program), maximised by GLPK's
// own simplex in double precision. The reference that benchmarks and tests hold the
// optimizer to.
#include <glpk.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "RecordingMessages.h"
#include "optimizer/AllocationModel.h"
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
        program_ = TAllocationModel(optimizer.Portfolio).Program();
        // GLPK takes the coefficients row by row.
        for (int j = 0; j < program_.ColumnCount(); ++j) {
            for (const TProgramEntry& entry : program_.EntriesOf(j)) {
                coefficients_.push_back({entry.Row, j, entry.Coefficient.AsDouble()});
            }
        }
        std::stable_sort(coefficients_.begin(), coefficients_.end(),
                         [](const TCoefficient& a, const TCoefficient& b) { return a.row < b.row; });
    }

    // The row of that kind and subject given more room, up to a right-hand side of 0: an at-most
    // row's right-hand side room higher, an at-least row's lower.
    void GiveRoom(TLimitKind kind, int subject, double room) {
        TProgramRow& row = program_.Rows.at(std::size_t(program_.RowOf(kind, subject).value()));
        const double now = row.RightHandSide.AsDouble();
        row.RightHandSide = std::max(0.0, row.Sense == TRowSense::AtMost ? now + room : now - room);
    }

    // Floating: GLPK's simplex in double precision. Exact: then GLPK's rational simplex from its
    // basis, whose optimum is the exact one (its figures rounded to double).
    enum class TArithmetic { Floating, Exact };

    TGlpkSolution Solve(TArithmetic arithmetic = TArithmetic::Floating) const {
        glp_prob* problem = glp_create_prob();
        glp_set_obj_dir(problem, GLP_MAX);
        // GLPK numbers rows and columns from 1, and its arrays are one-based: element 0 is not read.
        const int rows = program_.RowCount();
        const int columns = program_.ColumnCount();
        if (columns == 0) {
            // Every fund kept at what it holds: GLPK takes no program without columns. Its optimum
            // places nothing, where every row allows nothing.
            glp_delete_prob(problem);
            TGlpkSolution nothing;
            nothing.Solved = std::all_of(program_.Rows.begin(), program_.Rows.end(), [](const TProgramRow& row) {
                const double b = row.RightHandSide.AsDouble();
                return row.Sense == TRowSense::AtMost ? b >= 0.0 : b <= 0.0;
            });
            nothing.Unique = true;
            return nothing;
        }
        if (rows > 0) { // GLPK refuses to add none
            glp_add_rows(problem, rows);
        }
        for (int r = 0; r < rows; ++r) {
            const TProgramRow& row = program_.Rows[std::size_t(r)];
            const double b = row.RightHandSide.AsDouble();
            glp_set_row_bnds(problem, r + 1, row.Sense == TRowSense::AtMost ? GLP_UP : GLP_LO, b, b);
        }
        glp_add_cols(problem, columns);
        for (int j = 0; j < columns; ++j) {
            glp_set_col_bnds(problem, j + 1, GLP_LO, 0.0, 0.0);
            glp_set_obj_coef(problem, j + 1, program_.Columns[std::size_t(j)].Cost.AsDouble());
        }
        std::vector<int> ia = {0};
        std::vector<int> ja = {0};
        std::vector<double> ar = {0.0};
        for (const TCoefficient& coefficient : coefficients_) {
            ia.push_back(coefficient.row + 1);
            ja.push_back(coefficient.column + 1);
            ar.push_back(coefficient.value);
        }
        glp_load_matrix(problem, int(coefficients_.size()), ia.data(), ja.data(), ar.data());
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
            for (int j = 1; j <= columns; ++j) {
                solution.Amounts.push_back(glp_get_col_prim(problem, j));
                solution.Unique =
                    solution.Unique && (glp_get_col_stat(problem, j) == GLP_BS || glp_get_col_dual(problem, j) != 0.0);
            }
            for (int i = 1; i <= rows; ++i) {
                solution.Unique =
                    solution.Unique && (glp_get_row_stat(problem, i) == GLP_BS || glp_get_row_dual(problem, i) != 0.0);
            }
        }
        glp_delete_prob(problem);
        return solution;
    }

private:
    struct TCoefficient {
        int row;
        int column;
        double value;
    };

    TAllocationProgram program_;
    std::vector<TCoefficient> coefficients_; // the nonzero ones, row by row
};
