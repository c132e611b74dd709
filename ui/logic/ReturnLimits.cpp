#include "logic/ReturnLimits.h"

#include <array>
#include <memory>
#include <vector>

// How the relaxed programs are solved. A class cap and the total change the right-hand side of
// all three class rows, and there are at most four of them: each is analysed afresh. A portfolio
// may have hundreds of binding minimums, and a fresh analysis of each would cost as many solves;
// lowering one minimum by a dollar rarely changes which variables are basic, and while it does not,
// the relaxed optimum can be read from the final tableau (see TMinimumReader). Only a minimum
// whose relaxation leaves that basis infeasible is analysed afresh.

namespace {

constexpr int ClassCount = 3;

// A zero goal share reaches the optimizer as Epsilon; as a limit it is 0.
Extended ShareAsSet(Real6 share) { return Extended(share) == Extended(Epsilon) ? 0.0L : Extended(share); }

std::array<Real6*, ClassCount> SharesOf(TAssetInfo& goal) { return {&goal.Stocks, &goal.Bonds, &goal.Cash}; }

std::array<Real6, ClassCount> SharesOf(const TAssetInfo& goal) { return {goal.Stocks, goal.Bonds, goal.Cash}; }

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

    static int ClassSlack(const TSimplexSolver& solver, int k) { return solver.N + 1 + k; }
    static int MinimumSurplus(const TSimplexSolver& solver, int fund) { return solver.N + ClassCount + 1 + fund; }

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

// The return of a set of amounts for the analysed portfolio, by the analysis's own steps: the
// remainder spread, then the actual allocation.
class TReturnOfAmounts {
public:
    TReturnOfAmounts(const TPortfolioOptimizer& solved, IMessages& messages)
        : optimizer_(std::make_unique<TPortfolioOptimizer>(messages)) {
        optimizer_->Portfolio.Assign(solved.Portfolio);
    }

    Real6 Of(const std::vector<Real6>& amounts) {
        TPortfolioOptimizer& o = *optimizer_;
        o.Amounts.Resize(0);
        o.Amounts.Resize(int(amounts.size()));
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            o.Amounts.Items(int(i)).Value = amounts[i];
        }
        o.TotalInvested = 0.0L;
        o.OptimizedReturn = 0.0L;
        o.ActualStocks = 0.0L;
        o.ActualBonds = 0.0L;
        o.ActualCash = 0.0L;
        if (o.DistributeRemainder) {
            o.SpreadRemainder();
        }
        o.ComputeActualAllocation();
        return o.OptimizedReturn;
    }

private:
    std::unique_ptr<TPortfolioOptimizer> optimizer_;
};

// A minimum lowered by delta, read from the final tableau. The minimum's surplus, when nonbasic,
// stands at 0; in the relaxed program the same point of the old terms has it at -delta. Every
// basic variable moves by -delta times its cell in the surplus's column and the objective row,
// the reduced costs, stays as it is. So when every basic variable stays at or above 0 the basis
// is still feasible, hence still optimal, and these are the relaxed program's amounts. Otherwise
// the relaxed optimum has another basis, which only a solve finds.
class TMinimumReader {
public:
    TMinimumReader(const TPortfolioOptimizer& solved, const TFinalBasis& basis)
        : solver_(solved.Solver), basis_(basis) {}

    std::optional<std::vector<Real6>> AmountsWithSurplusAt(int surplus, Extended delta) const {
        std::vector<Real6> amounts(std::size_t(solver_.N), Real6(0.0L));
        const int column = basis_.Column(surplus);
        for (int i = 1; i <= solver_.M; ++i) {
            const Real6 value = solver_.Tableau.Get(i + 1, 1) - delta * solver_.Tableau.Get(i + 1, column + 1);
            if (value < 0.0L) {
                return std::nullopt;
            }
            const int variable = solver_.BasicVars.Get(i);
            if (variable <= solver_.N) {
                amounts.at(std::size_t(variable - 1)) = value;
            }
        }
        return amounts;
    }

    Real6 ObjectiveWithSurplusAt(int surplus, Extended delta) const {
        return solver_.Tableau.Get(1, 1) - delta * solver_.Tableau.Get(1, basis_.Column(surplus) + 1);
    }

private:
    const TSimplexSolver& solver_;
    const TFinalBasis& basis_;
};

void TakeRelaxed(TReturnLimit& limit, std::uint8_t result, Real6 objective, Real6 relaxedReturn, Real6 now) {
    limit.RelaxedResult = result;
    if (result == TPortfolioOptimizer::ResultSolved) {
        limit.RelaxedObjective = objective;
        limit.RelaxedReturn = relaxedReturn;
        limit.Effect = Extended(relaxedReturn) - Extended(now);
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

TReturnLimits FindReturnLimits(const TPortfolioOptimizer& solved, IMessages& messages, TMinimumSolve minimums) {
    const TSimplexSolver& solver = solved.Solver;
    const TFinalBasis basis(solver);
    TReturnLimits found;
    found.Return = solved.OptimizedReturn;

    bool anyCapBinds = false;
    const std::array<Real6, ClassCount> goal = SharesOf(solved.Portfolio.Goal);
    for (int k = 0; k < ClassCount; ++k) {
        TReturnLimit cap{.Kind = TLimitKind::ClassCap, .Index = k, .Limit = ShareAsSet(goal.at(std::size_t(k)))};
        const int slack = TFinalBasis::ClassSlack(solver, k);
        cap.Binds = basis.AtZero(slack);
        anyCapBinds = anyCapBinds || cap.Binds;
        if (cap.Binds) {
            Resolve(cap, solved, messages);
        } else {
            cap.Room = basis.Value(slack);
        }
        found.Limits.push_back(cap);
    }

    TReturnOfAmounts returnOf(solved, messages);
    const TMinimumReader reader(solved, basis);
    const TFundInfoList& funds = solved.Portfolio.Funds;
    for (int j = 0; j < funds.Count(); ++j) {
        const TFundInfo& fund = funds.Items(j);
        if (!fund.HasMinimum) {
            continue;
        }
        TReturnLimit minimum{.Kind = TLimitKind::Minimum, .Index = j, .Limit = fund.Minimum};
        const int surplus = TFinalBasis::MinimumSurplus(solver, j);
        minimum.Binds = fund.Minimum > 0.0L && basis.AtZero(surplus);
        if (!minimum.Binds) {
            minimum.Room = basis.Value(surplus);
        } else if (minimums == TMinimumSolve::Resolve) {
            Resolve(minimum, solved, messages);
        } else if (basis.IsBasic(surplus)) {
            // The surplus only grows by the step; every amount stays where it is.
            minimum.Relaxable = true;
            TakeRelaxed(minimum, TPortfolioOptimizer::ResultSolved, solver.Tableau.Get(1, 1), solved.OptimizedReturn,
                        solved.OptimizedReturn);
        } else {
            const Extended delta = fund.Minimum < MinimumStep ? Extended(fund.Minimum) : MinimumStep;
            const std::optional<std::vector<Real6>> amounts = reader.AmountsWithSurplusAt(surplus, delta);
            if (amounts) {
                minimum.Relaxable = true;
                TakeRelaxed(minimum, TPortfolioOptimizer::ResultSolved, reader.ObjectiveWithSurplusAt(surplus, delta),
                            returnOf.Of(*amounts), solved.OptimizedReturn);
            } else {
                Resolve(minimum, solved, messages);
            }
        }
        found.Limits.push_back(minimum);
    }

    TReturnLimit total{.Kind = TLimitKind::Total, .Limit = solved.Portfolio.TotalInvestment()};
    total.Binds = anyCapBinds;
    if (total.Binds) {
        Resolve(total, solved, messages);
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
