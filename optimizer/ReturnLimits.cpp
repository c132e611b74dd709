// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/ReturnLimits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "optimizer/ExactReturn.h"

// How the relaxed programs are solved. Each relaxation changes only right-hand sides: a cap or the
// total those of the three class rows, a minimum its own row's. A portfolio may have hundreds of
// binding minimums, and analysing each relaxed portfolio afresh would cost as many solves. A step
// of a dollar, a point or $1,000 rarely changes which variables are basic at the optimum, and while
// it does not, the relaxed optimum is read from the final tableau of the analysis (see
// TFinalTableauReader): the same basis, its variables moved by the change. Only a relaxation that
// leaves that basis infeasible is analysed afresh by an optimizer of its own.

namespace {

constexpr int ClassCount = TAllocationModel::ClassCount;

std::array<Real6*, ClassCount> SharesOf(TAssetInfo& goal) { return {&goal.Stocks, &goal.Bonds, &goal.Cash}; }

std::array<Real6, ClassCount> SharesOf(const TAssetInfo& goal) { return {goal.Stocks, goal.Bonds, goal.Cash}; }

// Where each variable of the allocation model stands in the solver's final tableau.
class TFinalBasis {
public:
    TFinalBasis(const TSimplexSolver& solver, const TAllocationModel& model)
        : solver_(solver), model_(model), row_(std::size_t(solver.N + solver.M) + 1, 0), column_(row_.size(), 0) {
        for (int i = 1; i <= solver.M; ++i) {
            row_.at(std::size_t(solver.BasicVars.Get(i))) = i;
        }
        for (int k = 1; k <= solver.N; ++k) {
            column_.at(std::size_t(solver.NonBasicVars.Get(k))) = k;
        }
    }

    // The slack or surplus of constraint i (1..M).
    int OfConstraint(int i) const { return model_.VariableOfConstraint(i); }

    bool IsBasic(int variable) const { return row_.at(std::size_t(variable)) != 0; }
    // The basic row (1..M) of a basic variable, the column (1..N) of a nonbasic one.
    int Row(int variable) const { return row_.at(std::size_t(variable)); }
    int Column(int variable) const { return column_.at(std::size_t(variable)); }
    // A nonbasic variable is 0.
    Extended Value(int variable) const { return IsBasic(variable) ? solver_.Tableau.Get(Row(variable) + 1, 1) : 0.0L; }
    // At its bound: nonbasic, or basic within the solver's tolerance of 0.
    bool AtZero(int variable) const { return !IsBasic(variable) || Value(variable) <= Epsilon; }

private:
    const TSimplexSolver& solver_;
    const TAllocationModel& model_;
    std::vector<int> row_;
    std::vector<int> column_;
};

// How much more room a relaxation gives constraint i (1..M): how much its slack or surplus grows
// at the same amounts. A less-or-equal row's slack grows with its right-hand side, a
// greater-or-equal row's surplus as its right-hand side falls.
struct TRoomChange {
    int Constraint = 0;
    Extended Room = 0.0L;
};

// A relaxed optimum: its objective and the mean return of its amounts (TExactReturn).
struct TRelaxedOptimum {
    Real6 Objective = 0.0L;
    Real6 Return = 0.0L;
};

// A relaxation read from the final tableau. Row i of the tableau holds basic variable i as its
// value (column 1) plus its cells times the nonbasic variables, which are 0. With more room for a
// constraint, the same amounts have that constraint's variable larger by the room: a basic one is
// simply larger, and the point where a nonbasic one is 0 again lies where, in the old terms, it is
// -room, so every basic variable moves by -room times its cell in that variable's column, and the
// objective likewise. The objective row's other cells, the reduced costs, do not change. So when
// every basic variable stays at or above 0 the basis is still feasible, hence still optimal, and
// this is the relaxed program's optimum; otherwise the relaxed optimum has another basis, which
// only a solve finds.
//
// A change reaches only the rows of its variable's written cells, a handful among thousands: the
// reader keeps the present values, amounts and their exact mean return, moves just the rows
// reached, and changes the mean by their funds' amounts alone, setting it back after the read.
class TFinalTableauReader {
public:
    TFinalTableauReader(const TSimplexSolver& solver, const TFinalBasis& basis, std::span<const double> returns)
        : solver_(solver),
          basis_(basis),
          values_(std::size_t(solver.M) + 1),
          fundOfRow_(values_.size(), NoFund),
          amounts_(std::size_t(solver.N)),
          exact_(returns),
          reachedAt_(values_.size(), NotReached) {
        for (const TMatrixCell& cell : solver.Tableau.ColumnList(0).Cells()) {
            if (cell.Row <= solver.M) {
                values_[std::size_t(cell.Row)] = cell.Value;
            }
        }
        for (int i = 1; i <= solver.M; ++i) {
            const Real6 value = values_[std::size_t(i)];
            if (value < 0.0L) {
                negativeRows_.push_back(i);
            }
            const int variable = solver.BasicVars.Get(i);
            if (variable <= solver.N) {
                fundOfRow_[std::size_t(i)] = variable - 1;
                amounts_.at(std::size_t(variable - 1)) = value;
                exact_.Change(variable - 1, 0.0L, value);
            }
        }
        present_ = exact_.Mean();
    }

    // The mean return of the present amounts.
    Real6 PresentReturn() const { return present_; }

    // The relaxed optimum; none when a basic variable falls below 0.
    std::optional<TRelaxedOptimum> Read(const std::vector<TRoomChange>& changes) {
        for (const TRoomChange& change : changes) {
            const int variable = basis_.OfConstraint(change.Constraint);
            if (!basis_.IsBasic(variable)) {
                for (const TMatrixCell& cell : solver_.Tableau.ColumnList(basis_.Column(variable)).Cells()) {
                    if (cell.Row > solver_.M) {
                        break; // the rows of the first phase's objective and beyond
                    }
                    if (cell.Value != 0.0L) {
                        Reach(cell.Row) -= change.Room * Extended(cell.Value);
                    }
                }
            } else {
                Reach(basis_.Row(variable)) += change.Room;
            }
        }
        const std::optional<Real6> objective = Settle();
        for (const TReachedRow& row : reached_) {
            reachedAt_[std::size_t(row.Row)] = NotReached;
        }
        reached_.clear();
        std::optional<TRelaxedOptimum> relaxed;
        if (objective) {
            for (const auto& [fund, amount] : moved_) {
                exact_.Change(fund, amounts_[std::size_t(fund)], amount);
            }
            relaxed = TRelaxedOptimum{.Objective = *objective, .Return = exact_.Mean()};
            for (const auto& [fund, amount] : moved_) {
                exact_.Change(fund, amount, amounts_[std::size_t(fund)]);
            }
        }
        moved_.clear();
        return relaxed;
    }

private:
    static constexpr int NoFund = -1;
    static constexpr int NotReached = -1;

    struct TReachedRow {
        int Row = 0; // 0 the objective, i basic row i
        Extended Value = 0.0L;
    };

    // The moved value of row, from its present value on the first change that reaches it.
    Extended& Reach(int row) {
        int& at = reachedAt_[std::size_t(row)];
        if (at == NotReached) {
            at = int(reached_.size());
            reached_.push_back({.Row = row, .Value = values_[std::size_t(row)]});
        }
        return reached_[std::size_t(at)].Value;
    }

    // Stores the rows reached, top to bottom, noting their funds' moved amounts, up to the first
    // row below 0, reached or not; then the objective. None when a row is below 0.
    std::optional<Real6> Settle() {
        std::sort(reached_.begin(), reached_.end(),
                  [](const TReachedRow& a, const TReachedRow& b) { return a.Row < b.Row; });
        int firstBelowZero = solver_.M + 1; // of the rows the changes do not reach
        for (int row : negativeRows_) {
            if (reachedAt_[std::size_t(row)] == NotReached) {
                firstBelowZero = row;
                break;
            }
        }
        for (const TReachedRow& row : reached_) {
            if (row.Row == 0) {
                continue;
            }
            if (row.Row > firstBelowZero) {
                return std::nullopt;
            }
            const Real6 value = row.Value;
            if (value < 0.0L) {
                return std::nullopt;
            }
            const int fund = fundOfRow_[std::size_t(row.Row)];
            if (fund != NoFund) {
                moved_.emplace_back(fund, value);
            }
        }
        if (firstBelowZero <= solver_.M) {
            return std::nullopt;
        }
        const bool objectiveReached = !reached_.empty() && reached_.front().Row == 0;
        return objectiveReached ? Real6(reached_.front().Value) : values_[0];
    }

    const TSimplexSolver& solver_;
    const TFinalBasis& basis_;
    std::vector<Real6> values_;  // column 1 of the objective row and the basic rows
    std::vector<int> fundOfRow_; // the fund basic in each row, or NoFund
    std::vector<int> negativeRows_;
    std::vector<Real6> amounts_; // by fund: the present ones
    TExactReturn exact_;         // of the present amounts between reads
    Real6 present_ = 0.0L;
    std::vector<std::pair<int, Real6>> moved_; // fund, relaxed amount
    std::vector<int> reachedAt_;               // by row: its place in reached_, or NotReached
    std::vector<TReachedRow> reached_;
};

void TakeRelaxed(TReturnLimit& limit, std::uint8_t result, Real6 objective, Real6 relaxedReturn, Real6 now) {
    limit.RelaxedResult = result;
    if (result == TPortfolioOptimizer::ResultSolved) {
        limit.RelaxedObjective = objective;
        limit.RelaxedReturn = relaxedReturn;
        const Extended difference = Extended(relaxedReturn) - Extended(now);
        limit.Effect =
            std::fabs(difference) <= std::ldexp(std::fabs(Extended(now)), -EffectPrecisionBits) ? 0.0L : difference;
    }
}

// The relaxed portfolio analysed afresh by an optimizer of its own; now is the present return.
void Resolve(TReturnLimit& limit, const TPortfolioOptimizer& solved, Real6 now, IMessages& messages) {
    auto relaxed = std::make_unique<TPortfolioOptimizer>(messages);
    relaxed->Portfolio.Assign(solved.Portfolio);
    relaxed->DistributeRemainder = false; // the return is read from the solution's own amounts
    limit.Relaxable = RelaxLimit(relaxed->Portfolio, limit);
    if (limit.Relaxable) {
        const std::uint8_t result = relaxed->Run();
        const bool solvedToo = result == TPortfolioOptimizer::ResultSolved;
        TakeRelaxed(limit, result, relaxed->Solver.Tableau.Get(1, 1),
                    solvedToo ? TAllocationModel(relaxed->Portfolio).ReturnOfAmounts(relaxed->Amounts) : Real6(0.0L),
                    now);
    }
}

// The room a relaxation gives, constraint by constraint; none when the limit has no step.
std::optional<std::vector<TRoomChange>> RoomChanges(const TPortfolioInfo& analysed, const TReturnLimit& limit) {
    const Extended total = analysed.TotalInvestment();
    const std::array<Real6, ClassCount> now = TAllocationModel::ClassRightHandSides(analysed.Goal, total);
    std::optional<std::array<Real6, ClassCount>> relaxed;
    switch (limit.Kind) {
    case TLimitKind::ClassCap: {
        const std::optional<TAssetInfo> raised = GoalWithCapRaised(analysed.Goal, limit.Index);
        if (raised) {
            relaxed = TAllocationModel::ClassRightHandSides(*raised, total);
        }
        break;
    }
    case TLimitKind::Total:
        relaxed = TAllocationModel::ClassRightHandSides(analysed.Goal, total + TotalStep);
        break;
    case TLimitKind::Minimum: {
        const TFundInfo& fund = analysed.Funds.Items(limit.Index);
        if (!fund.HasMinimum || !(fund.Minimum > 0.0L)) {
            return std::nullopt;
        }
        const Real6 lowered = fund.Minimum < MinimumStep ? Real6(0.0L) : Real6(Extended(fund.Minimum) - MinimumStep);
        return std::vector<TRoomChange>{{.Constraint = TAllocationModel(analysed).MinimumConstraint(limit.Index),
                                         .Room = Extended(fund.Minimum) - Extended(lowered)}};
    }
    }
    if (!relaxed) {
        return std::nullopt;
    }
    std::vector<TRoomChange> changes;
    for (int k = 0; k < ClassCount; ++k) {
        const Extended room = Extended(relaxed->at(std::size_t(k))) - Extended(now.at(std::size_t(k)));
        if (room != 0.0L) {
            changes.push_back({.Constraint = TAllocationModel::ClassConstraint(k), .Room = room});
        }
    }
    return changes;
}

// Relaxes the limits that bind: read from the final tableau where its basis stays feasible,
// analysed afresh otherwise.
class TLimitRelaxer {
public:
    TLimitRelaxer(const TPortfolioOptimizer& solved, const TAllocationModel& model, const TFinalBasis& basis,
                  TRelaxedSolve how, IMessages& messages)
        : solved_(solved),
          returns_(model.Returns()),
          reader_(solved.Solver, basis, returns_),
          how_(how),
          messages_(messages) {}

    // The mean return of the analysis's solution, as every relaxed return is measured.
    Real6 PresentReturn() const { return reader_.PresentReturn(); }

    void Relax(TReturnLimit& limit) {
        const std::optional<std::vector<TRoomChange>> changes = RoomChanges(solved_.Portfolio, limit);
        limit.Relaxable = changes.has_value();
        if (!changes) {
            return;
        }
        const std::optional<TRelaxedOptimum> read =
            how_ == TRelaxedSolve::FromFinalTableau ? reader_.Read(*changes) : std::nullopt;
        if (read) {
            TakeRelaxed(limit, TPortfolioOptimizer::ResultSolved, read->Objective, read->Return, PresentReturn());
        } else {
            Resolve(limit, solved_, PresentReturn(), messages_);
        }
    }

private:
    const TPortfolioOptimizer& solved_;
    std::vector<double> returns_; // by fund
    TFinalTableauReader reader_;
    TRelaxedSolve how_;
    IMessages& messages_;
};

} // namespace

std::optional<TAssetInfo> GoalWithCapRaised(const TAssetInfo& goal, int k) {
    const std::array<Real6, ClassCount> shares = SharesOf(goal);
    Extended rest = 0.0L;
    for (int i = 0; i < ClassCount; ++i) {
        rest += i == k ? 0.0L : ShareAsSet(shares.at(std::size_t(i)));
    }
    if (!(rest >= CapStep)) {
        return std::nullopt;
    }
    TAssetInfo raised = goal;
    for (int i = 0; i < ClassCount; ++i) {
        const Extended share = ShareAsSet(shares.at(std::size_t(i)));
        const Extended changed = i == k ? share + CapStep : share - share * CapStep / rest;
        *SharesOf(raised).at(std::size_t(i)) = AnalysedShare(Real6(changed));
    }
    return raised;
}

bool RelaxLimit(TPortfolioInfo& analysed, const TReturnLimit& limit) {
    switch (limit.Kind) {
    case TLimitKind::ClassCap: {
        const std::optional<TAssetInfo> raised = GoalWithCapRaised(analysed.Goal, limit.Index);
        if (raised) {
            analysed.Goal = *raised;
        }
        return raised.has_value();
    }
    case TLimitKind::Minimum: {
        TFundInfo& fund = analysed.Funds.Items(limit.Index);
        if (!fund.HasMinimum || !(fund.Minimum > 0.0L)) {
            return false;
        }
        if (fund.Minimum < MinimumStep) {
            fund.HasMinimum = false;
        } else {
            fund.Minimum = Extended(fund.Minimum) - MinimumStep;
        }
        return true;
    }
    case TLimitKind::Total:
        analysed.ToInvest += TotalStep;
        return true;
    }
    return false;
}

TReturnLimits FindReturnLimits(const TPortfolioOptimizer& solved, IMessages& messages, TRelaxedSolve relaxed) {
    const TAllocationModel model(solved.Portfolio);
    const TFinalBasis basis(solved.Solver, model);
    TLimitRelaxer relaxer(solved, model, basis, relaxed, messages);
    TReturnLimits found;
    found.Return = solved.OptimizedReturn;

    bool anyCapBinds = false;
    const std::array<Real6, ClassCount> goal = SharesOf(solved.Portfolio.Goal);
    for (int k = 0; k < ClassCount; ++k) {
        TReturnLimit cap{.Kind = TLimitKind::ClassCap, .Index = k, .Limit = ShareAsSet(goal.at(std::size_t(k)))};
        const int slack = basis.OfConstraint(TAllocationModel::ClassConstraint(k));
        cap.Binds = basis.AtZero(slack);
        anyCapBinds = anyCapBinds || cap.Binds;
        if (cap.Binds) {
            relaxer.Relax(cap);
        } else {
            cap.Room = basis.Value(slack);
        }
        found.Limits.push_back(cap);
    }

    const TFundInfoList& funds = solved.Portfolio.Funds;
    for (int j = 0; j < funds.Count(); ++j) {
        const TFundInfo& fund = funds.Items(j);
        if (!fund.HasMinimum) {
            continue;
        }
        TReturnLimit minimum{.Kind = TLimitKind::Minimum, .Index = j, .Limit = fund.Minimum};
        const int surplus = basis.OfConstraint(model.MinimumConstraint(j));
        minimum.Binds = fund.Minimum > 0.0L && basis.AtZero(surplus);
        if (minimum.Binds) {
            relaxer.Relax(minimum);
        } else {
            minimum.Room = basis.Value(surplus);
        }
        found.Limits.push_back(minimum);
    }

    TReturnLimit total{.Kind = TLimitKind::Total, .Limit = solved.Portfolio.TotalInvestment()};
    total.Binds = anyCapBinds;
    if (total.Binds) {
        relaxer.Relax(total);
    }
    found.Limits.push_back(total);

    for (std::size_t i = 0; i < found.Limits.size(); ++i) {
        const TReturnLimit& limit = found.Limits[i];
        const Extended best = found.Costliest ? Extended(found.Limits[*found.Costliest].Effect) : 0.0L;
        if (limit.HasEffect() && limit.Effect > best) {
            found.Costliest = i;
        }
    }
    return found;
}
