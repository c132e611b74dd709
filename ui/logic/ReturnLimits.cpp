#include "logic/ReturnLimits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

// How the relaxed programs are solved. Each relaxation changes only right-hand sides: a cap or the
// total those of the three class rows, a minimum its own row's. A portfolio may have hundreds of
// binding minimums, and analysing each relaxed portfolio afresh would cost as many solves. A step
// of a dollar, a point or $1,000 rarely changes which variables are basic at the optimum, and while
// it does not, the relaxed optimum is read from the final tableau of the analysis (see
// TFinalTableauReader): the same basis, its variables moved by the change. Only a relaxation that
// leaves that basis infeasible is analysed afresh by an optimizer of its own.

namespace {

constexpr int ClassCount = 3;

// A zero goal share reaches the optimizer as Epsilon; as a limit it is 0.
Extended ShareAsSet(Real6 share) { return Extended(share) == Extended(Epsilon) ? 0.0L : Extended(share); }

std::array<Real6*, ClassCount> SharesOf(TAssetInfo& goal) { return {&goal.Stocks, &goal.Bonds, &goal.Cash}; }

std::array<Real6, ClassCount> SharesOf(const TAssetInfo& goal) { return {goal.Stocks, goal.Bonds, goal.Cash}; }

// The right-hand sides of the class rows, as BuildTableau computes them.
std::array<Real6, ClassCount> ClassRightHandSides(const TAssetInfo& goal, Extended total) {
    return {goal.Stocks * 0.01L * total, goal.Bonds * 0.01L * total, goal.Cash * 0.01L * total};
}

// Where each variable stands in the solver's final tableau. Variables are numbered as the solver
// numbers them: the funds 1..N, then the variable of constraint i, N + i: the slack of class row
// r (1..3) is N + r, the surplus of fund j's minimum row N + 3 + j.
class TFinalBasis {
public:
    explicit TFinalBasis(const TSimplexSolver& solver)
        : solver_(solver), row_(std::size_t(solver.N + solver.M) + 1, 0), column_(row_.size(), 0) {
        for (int i = 1; i <= solver.M; ++i) {
            row_.at(std::size_t(solver.BasicVars.Get(i))) = i;
        }
        for (int k = 1; k <= solver.N; ++k) {
            column_.at(std::size_t(solver.NonBasicVars.Get(k))) = k;
        }
    }

    // The variable of constraint i (1..M).
    int OfConstraint(int i) const { return solver_.N + i; }
    static constexpr int ClassConstraint(int k) { return 1 + k; }
    static constexpr int MinimumConstraint(int fund) { return ClassCount + 1 + fund; }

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

struct TRelaxedOptimum {
    Real6 Objective = 0.0L;
    std::vector<TPlacedAmount> Placed;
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
class TFinalTableauReader {
public:
    TFinalTableauReader(const TSimplexSolver& solver, const TFinalBasis& basis) : solver_(solver), basis_(basis) {
        for (int i = 1; i <= solver.M; ++i) {
            values_.emplace_back(solver.Tableau.Get(i + 1, 1));
        }
    }

    std::optional<TRelaxedOptimum> Read(const std::vector<TRoomChange>& changes) const {
        TRelaxedOptimum optimum;
        for (int i = 1; i <= solver_.M; ++i) {
            const std::optional<Extended> moved = Moved(i + 1, changes, i);
            // A row the change does not reach keeps its value as it is.
            const Real6 value = moved ? Real6(*moved) : values_[std::size_t(i - 1)];
            if (value < 0.0L) {
                return std::nullopt;
            }
            const int variable = solver_.BasicVars.Get(i);
            if (variable <= solver_.N && value != 0.0L) {
                optimum.Placed.push_back({.Fund = variable - 1, .Amount = value});
            }
        }
        std::sort(optimum.Placed.begin(), optimum.Placed.end(),
                  [](const TPlacedAmount& a, const TPlacedAmount& b) { return a.Fund < b.Fund; });
        optimum.Objective = Moved(1, changes, 0).value_or(solver_.Tableau.Get(1, 1));
        return optimum;
    }

private:
    // Column 1 of tableau row, basic row i of it (0: the objective), moved by the changes; none
    // when no change reaches it.
    std::optional<Extended> Moved(int row, const std::vector<TRoomChange>& changes, int basicRow) const {
        Extended value = solver_.Tableau.Get(row, 1);
        bool reached = false;
        for (const TRoomChange& change : changes) {
            const int variable = basis_.OfConstraint(change.Constraint);
            if (!basis_.IsBasic(variable)) {
                const Extended cell = solver_.Tableau.Get(row, basis_.Column(variable) + 1);
                if (cell != 0.0L) {
                    value -= change.Room * cell;
                    reached = true;
                }
            } else if (basis_.Row(variable) == basicRow) {
                value += change.Room;
                reached = true;
            }
        }
        return reached ? std::optional<Extended>(value) : std::nullopt;
    }

    const TSimplexSolver& solver_;
    const TFinalBasis& basis_;
    std::vector<Real6> values_; // column 1 of the basic rows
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

// The relaxed portfolio analysed afresh by an optimizer of its own.
void Resolve(TReturnLimit& limit, const TPortfolioOptimizer& solved, IMessages& messages) {
    auto relaxed = std::make_unique<TPortfolioOptimizer>(messages);
    relaxed->Portfolio.Assign(solved.Portfolio);
    limit.Relaxable = RelaxLimit(relaxed->Portfolio, limit);
    if (limit.Relaxable) {
        const std::uint8_t result = relaxed->Run();
        TakeRelaxed(limit, result, relaxed->Solver.Tableau.Get(1, 1), relaxed->OptimizedReturn, solved.OptimizedReturn);
    }
}

// The room a relaxation gives, constraint by constraint; none when the limit has no step.
std::optional<std::vector<TRoomChange>> RoomChanges(const TPortfolioInfo& analysed, const TReturnLimit& limit) {
    const Extended total = analysed.TotalInvestment();
    const std::array<Real6, ClassCount> now = ClassRightHandSides(analysed.Goal, total);
    std::optional<std::array<Real6, ClassCount>> relaxed;
    switch (limit.Kind) {
    case TLimitKind::ClassCap: {
        const std::optional<TAssetInfo> raised = GoalWithCapRaised(analysed.Goal, limit.Index);
        if (raised) {
            relaxed = ClassRightHandSides(*raised, total);
        }
        break;
    }
    case TLimitKind::Total:
        relaxed = ClassRightHandSides(analysed.Goal, total + TotalStep);
        break;
    case TLimitKind::Minimum: {
        const TFundInfo& fund = analysed.Funds.Items(limit.Index);
        if (!fund.HasMinimum || !(fund.Minimum > 0.0L)) {
            return std::nullopt;
        }
        const Real6 lowered = fund.Minimum < MinimumStep ? Real6(0.0L) : Real6(Extended(fund.Minimum) - MinimumStep);
        return std::vector<TRoomChange>{{.Constraint = TFinalBasis::MinimumConstraint(limit.Index),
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
            changes.push_back({.Constraint = TFinalBasis::ClassConstraint(k), .Room = room});
        }
    }
    return changes;
}

// A limit that binds, relaxed: read from the final tableau where its basis stays feasible,
// analysed afresh otherwise.
void Relax(TReturnLimit& limit, const TPortfolioOptimizer& solved, const TFinalTableauReader& reader, TRelaxedSolve how,
           IMessages& messages) {
    const std::optional<std::vector<TRoomChange>> changes = RoomChanges(solved.Portfolio, limit);
    limit.Relaxable = changes.has_value();
    if (!changes) {
        return;
    }
    const std::optional<TRelaxedOptimum> read =
        how == TRelaxedSolve::FromFinalTableau ? reader.Read(*changes) : std::nullopt;
    if (!read) {
        Resolve(limit, solved, messages);
        return;
    }
    const Extended total = solved.Portfolio.TotalInvestment() + (limit.Kind == TLimitKind::Total ? TotalStep : 0);
    TakeRelaxed(limit, TPortfolioOptimizer::ResultSolved, read->Objective,
                ReturnOfAmounts(solved.Portfolio, total, read->Placed), solved.OptimizedReturn);
}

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
        *SharesOf(raised).at(std::size_t(i)) = changed == 0.0L ? Epsilon : Real6(changed);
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

Real6 ReturnOfAmounts(const TPortfolioInfo& analysed, Extended total, const std::vector<TPlacedAmount>& placed) {
    // SpreadRemainder: every amount above 0 grows by its share of what is left of the total.
    Real6 sum = 0.0L;
    for (const TPlacedAmount& p : placed) {
        sum = sum + p.Amount;
    }
    const Real6 remainder = total - sum;
    // ComputeActualAllocation, its total and return; a fund at 0 adds 0 to both.
    Real6 totalInvested = 0.0L;
    Real6 optimizedReturn = 0.0L;
    for (const TPlacedAmount& p : placed) {
        Real6 x = p.Amount;
        if (remainder > 0.0L && x > 0.0L) {
            x = x + remainder * (x / sum);
        }
        totalInvested = totalInvested + x;
        optimizedReturn = optimizedReturn + x * Extended(analysed.Funds.Items(p.Fund).Return) * 0.01L;
    }
    if (totalInvested > 0.0L) {
        optimizedReturn = optimizedReturn / totalInvested * 100.0L;
    }
    return optimizedReturn;
}

TReturnLimits FindReturnLimits(const TPortfolioOptimizer& solved, IMessages& messages, TRelaxedSolve relaxed) {
    const TSimplexSolver& solver = solved.Solver;
    const TFinalBasis basis(solver);
    const TFinalTableauReader reader(solver, basis);
    TReturnLimits found;
    found.Return = solved.OptimizedReturn;

    bool anyCapBinds = false;
    const std::array<Real6, ClassCount> goal = SharesOf(solved.Portfolio.Goal);
    for (int k = 0; k < ClassCount; ++k) {
        TReturnLimit cap{.Kind = TLimitKind::ClassCap, .Index = k, .Limit = ShareAsSet(goal.at(std::size_t(k)))};
        const int slack = basis.OfConstraint(TFinalBasis::ClassConstraint(k));
        cap.Binds = basis.AtZero(slack);
        anyCapBinds = anyCapBinds || cap.Binds;
        if (cap.Binds) {
            Relax(cap, solved, reader, relaxed, messages);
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
        const int surplus = basis.OfConstraint(TFinalBasis::MinimumConstraint(j));
        minimum.Binds = fund.Minimum > 0.0L && basis.AtZero(surplus);
        if (minimum.Binds) {
            Relax(minimum, solved, reader, relaxed, messages);
        } else {
            minimum.Room = basis.Value(surplus);
        }
        found.Limits.push_back(minimum);
    }

    TReturnLimit total{.Kind = TLimitKind::Total, .Limit = solved.Portfolio.TotalInvestment()};
    total.Binds = anyCapBinds;
    if (total.Binds) {
        Relax(total, solved, reader, relaxed, messages);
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
