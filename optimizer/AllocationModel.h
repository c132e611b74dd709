// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The allocation program of a portfolio, in one place: its tableau for the solver (the rows, their
// right-hand sides and the numbering of the variables), the amounts of a solution, the spread of
// the money a solution leaves unplaced and the return of a set of amounts. The optimizer builds,
// solves and reads its program with it; the return limits relax its right-hand sides and read the
// relaxed solutions with it.
#include <array>
#include <vector>

#include "optimizer/Matrix.h"
#include "optimizer/SimplexSolver.h"
#include "portfolio/PortfolioInfo.h"
#include "portfolio/Real6.h"

// A goal share of 0 would leave its asset class no room at all, so that no fund holding any of it
// could take money: the program runs with Epsilon instead, and everything the user reads of the
// goal (its deviation, the limits) takes Epsilon as the 0 it stands for.
Real6 AnalysedShare(Real6 share);
Extended ShareAsSet(Real6 analysedShare);

// A buy of less than half a dollar is rounding of the solve, not a buy.
inline constexpr Extended LeastBuy = 0.5L;

class TAllocationModel {
public:
    static constexpr int ClassCount = 3; // stocks, bonds, cash

    // The tableau's row 1 is the objective, the return of the amounts (per cent / 100). Below it
    // are the constraints, numbered from 1 as the solver numbers them, constraint i on row i + 1:
    // the caps of the three classes (less or equal: the money a class holds through the funds'
    // splits is at most the goal's share of the total), then for each fund kept at its holding
    // (unticked, see KeptAtHolding) that it gets no more than it holds (less or equal), then each
    // fund's minimum (greater or equal; 0 for a fund without one), then for each fund whose holding
    // is a bound (HasHoldingBound) that it keeps at least what it holds (greater or equal).
    static constexpr int ObjectiveRow = 1;
    static constexpr int ClassConstraint(int k) { return 1 + k; }
    int MinimumConstraint(int fund) const { return ClassCount + int(kept_.size()) + 1 + fund; }
    static constexpr int RowOfConstraint(int constraint) { return constraint + 1; }
    static constexpr bool IsClassConstraint(int constraint) { return constraint <= ClassCount; }

    // portfolio is the optimizer's: selected funds only, zero goal shares as Epsilon. It must
    // outlive the model.
    explicit TAllocationModel(const TPortfolioInfo& portfolio);

    int FundCount() const { return portfolio_.Funds.Count(); }
    int ConstraintCount() const { return ClassCount + int(kept_.size()) + FundCount() + int(holdings_.size()); }
    // Variables 1..N are the funds' amounts in fund order, N + i the slack or surplus of
    // constraint i.
    int VariableOfConstraint(int constraint) const { return FundCount() + constraint; }

    // The right-hand sides of the class rows for a goal and a total.
    static std::array<Real6, ClassCount> ClassRightHandSides(const TAssetInfo& goal, Extended total);
    static Real6 MinimumRightHandSide(const TFundInfo& fund);
    // The plan's bounds on a fund of the optimizer's list. A fund left there unticked holds
    // something (the optimizer drops the others) and is kept at exactly what it holds: in Buy
    // only every holding stays, and a buy below the smallest buy is dropped in either mode. In
    // Buy only a ticked fund keeps at least what it holds.
    static bool KeptAtHolding(const TFundInfo& fund) { return !fund.Selected; }
    static bool HasHoldingBound(const TPortfolioInfo& portfolio, const TFundInfo& fund);

    void BuildTableau(TSimplexSolver& solver) const;
    // The amount of each fund from the solver's basic solution; funds not in the basis keep 0.
    void ReadBasicSolution(const TSimplexSolver& solver, TRealList& amounts) const;

    // Money that the amounts leave unplaced of total goes to every placed fund in proportion to
    // its amount; amounts above the total stay as they are.
    static void SpreadRemainder(TRealList& amounts, Extended total);
    // With holdings: the money unplaced of the total goes to the funds that buy (amount above
    // holding by more than LeastBuy), in proportion to their buys; with none, it stays unplaced.
    void SpreadOverBuys(TRealList& amounts) const;

    struct TTotals {
        Real6 Invested = 0.0L;
        Real6 Return = 0.0L; // per cent
        Real6 Stocks = 0.0L; // per cent of Invested, as the two below
        Real6 Bonds = 0.0L;
        Real6 Cash = 0.0L;
    };
    // The total, the amount-weighted return and the actual split of amounts (one per fund).
    TTotals TotalsOf(const TRealList& amounts) const;

    // Each fund's return (per cent), in fund order.
    std::vector<double> Returns() const;
    // The return of a solution's amounts (one per fund, before the spread): their mean return,
    // exactly, rounded once (TExactReturn). The spread leaves it as it is; the analysis's own
    // Return, summed in six-byte steps, lies within their rounding of it.
    Real6 ReturnOfAmounts(const TRealList& amounts) const;

private:
    const TPortfolioInfo& portfolio_;
    std::vector<int> kept_;     // the funds kept at their holding, in fund order
    std::vector<int> holdings_; // the funds with a holding bound, in fund order
};
