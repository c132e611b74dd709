// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/AllocationModel.h"

#include <cstdint>

#include "optimizer/ExactReturn.h"

Real6 AnalysedShare(Real6 share) { return share == 0.0L ? Epsilon : share; }

Extended ShareAsSet(Real6 analysedShare) {
    return Extended(analysedShare) == Extended(Epsilon) ? 0.0L : Extended(analysedShare);
}

std::array<Real6, TAllocationModel::ClassCount> TAllocationModel::ClassRightHandSides(const TAssetInfo& goal,
                                                                                      Extended total) {
    return {goal.Stocks * 0.01L * total, goal.Bonds * 0.01L * total, goal.Cash * 0.01L * total};
}

TAllocationModel::TAllocationModel(const TPortfolioInfo& portfolio) : portfolio_(portfolio) {
    for (int j = 0; j < FundCount(); ++j) {
        const TFundInfo& fund = portfolio.Funds.Items(j);
        if (KeptAtHolding(fund)) {
            kept_.push_back(j);
        }
        if (HasHoldingBound(portfolio, fund)) {
            holdings_.push_back(j);
        }
    }
}

// A fund kept at its holding needs no minimum: what it holds is already there.
Real6 TAllocationModel::MinimumRightHandSide(const TFundInfo& fund) {
    return fund.HasMinimum && fund.Selected ? Extended(fund.Minimum) : 0.0L;
}

bool TAllocationModel::HasHoldingBound(const TPortfolioInfo& portfolio, const TFundInfo& fund) {
    return fund.Held > 0 && (portfolio.PlanMode == TPlanMode::BuyOnly || KeptAtHolding(fund));
}

void TAllocationModel::BuildTableau(TSimplexSolver& solver) const {
    const int fundCount = FundCount();
    solver.ConstraintCount = ConstraintCount();
    solver.VariableCount = fundCount;
    solver.M = ConstraintCount();
    solver.N = fundCount;
    solver.RowCount = solver.M + 2;
    solver.ColCount = solver.N + 1;
    solver.Tableau.SetSize(solver.M + 2, solver.N + 1);
    solver.M1 = ClassCount + int(kept_.size());
    solver.M2 = solver.ConstraintCount - solver.M1;
    solver.M3 = 0;

    TMatrix& a = solver.Tableau;
    a.Put(ObjectiveRow, 1, 0.0L);
    const std::array<Real6, ClassCount> caps = ClassRightHandSides(portfolio_.Goal, portfolio_.TotalInvestment());
    for (int k = 0; k < ClassCount; ++k) {
        a.Put(RowOfConstraint(ClassConstraint(k)), 1, caps.at(std::size_t(k)));
    }
    for (int j = 0; j < fundCount; ++j) {
        const TFundInfo& fund = portfolio_.Funds.Items(j);
        const int column = j + 2;
        a.Put(ObjectiveRow, column, Extended(fund.Return) * 0.01L);
        a.Put(RowOfConstraint(ClassConstraint(0)), column, -Extended(fund.Allocation.Stocks) * 0.01L);
        a.Put(RowOfConstraint(ClassConstraint(1)), column, -Extended(fund.Allocation.Bonds) * 0.01L);
        a.Put(RowOfConstraint(ClassConstraint(2)), column, -Extended(fund.Allocation.Cash) * 0.01L);
        const int minimumRow = RowOfConstraint(MinimumConstraint(j));
        a.Put(minimumRow, 1, MinimumRightHandSide(fund));
        // Every other cell of the minimum rows stays at the 0 that SetSize left there.
        a.Put(minimumRow, column, -1.0L);
    }
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        const int row = RowOfConstraint(ClassCount + 1 + int(i));
        a.Put(row, 1, Extended(portfolio_.Funds.Items(kept_[i]).Held));
        a.Put(row, kept_[i] + 2, -1.0L);
    }
    for (std::size_t i = 0; i < holdings_.size(); ++i) {
        const int row = RowOfConstraint(MinimumConstraint(FundCount()) + int(i));
        a.Put(row, 1, Extended(portfolio_.Funds.Items(holdings_[i]).Held));
        a.Put(row, holdings_[i] + 2, -1.0L);
    }
}

void TAllocationModel::ReadBasicSolution(const TSimplexSolver& solver, TRealList& amounts) const {
    amounts.Resize(FundCount());
    for (int i = 1; i <= solver.M; ++i) {
        const std::int32_t k = solver.BasicVars.Get(i);
        if (k <= solver.N) {
            amounts.Items(k - 1).Value = solver.Tableau.Get(i + 1, 1);
        }
    }
}

void TAllocationModel::SpreadRemainder(TRealList& amounts, Extended total) {
    Real6 sum = 0.0L;
    for (int i = 0; i < amounts.Count(); ++i) {
        sum = sum + amounts.Items(i).Value;
    }
    const Real6 remainder = total - sum;
    if (remainder <= 0.0L) {
        return;
    }
    for (int i = 0; i < amounts.Count(); ++i) {
        Real6& amount = amounts.Items(i).Value;
        if (amount > 0.0L) {
            amount = amount + remainder * (amount / sum);
        }
    }
}

void TAllocationModel::SpreadOverBuys(TRealList& amounts) const {
    Real6 sum = 0.0L;
    Real6 buys = 0.0L;
    for (int i = 0; i < amounts.Count(); ++i) {
        const Real6 amount = amounts.Items(i).Value;
        sum = sum + amount;
        const Real6 buy = amount - Extended(portfolio_.Funds.Items(i).Held);
        if (buy > LeastBuy) {
            buys = buys + buy;
        }
    }
    const Real6 remainder = portfolio_.TotalInvestment() - sum;
    if (remainder <= 0.0L || buys <= 0.0L) {
        return;
    }
    for (int i = 0; i < amounts.Count(); ++i) {
        Real6& amount = amounts.Items(i).Value;
        const Real6 buy = amount - Extended(portfolio_.Funds.Items(i).Held);
        if (buy > LeastBuy) {
            amount = amount + remainder * (buy / buys);
        }
    }
}

TAllocationModel::TTotals TAllocationModel::TotalsOf(const TRealList& amounts) const {
    TTotals totals;
    for (int i = 0; i < FundCount(); ++i) {
        const TFundInfo& fund = portfolio_.Funds.Items(i);
        const Real6 x = amounts.Items(i).Value;
        const Real6 s = fund.Allocation.Stocks * 0.01L;
        const Real6 b = fund.Allocation.Bonds * 0.01L;
        const Real6 c = fund.Allocation.Cash * 0.01L;
        totals.Invested = totals.Invested + x;
        totals.Return = totals.Return + x * Extended(fund.Return) * 0.01L;
        totals.Stocks = totals.Stocks + x * s;
        totals.Bonds = totals.Bonds + x * b;
        totals.Cash = totals.Cash + x * c;
    }
    if (totals.Invested > 0.0L) {
        totals.Return = totals.Return / totals.Invested * 100.0L;
        totals.Stocks = totals.Stocks / totals.Invested * 100.0L;
        totals.Bonds = totals.Bonds / totals.Invested * 100.0L;
        totals.Cash = totals.Cash / totals.Invested * 100.0L;
    }
    return totals;
}

std::vector<double> TAllocationModel::Returns() const {
    std::vector<double> returns;
    returns.reserve(std::size_t(FundCount()));
    for (int j = 0; j < FundCount(); ++j) {
        returns.push_back(portfolio_.Funds.Items(j).Return);
    }
    return returns;
}

Real6 TAllocationModel::ReturnOfAmounts(const TRealList& amounts) const {
    const std::vector<double> returns = Returns();
    TExactReturn exact(returns);
    for (int j = 0; j < amounts.Count(); ++j) {
        exact.Change(j, 0.0L, amounts.Items(j).Value);
    }
    return exact.Mean();
}
