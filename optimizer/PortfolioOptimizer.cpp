// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/PortfolioOptimizer.h"

#include <array>

#include "optimizer/AllocationModel.h"

namespace {

// The two notes; a paragraph break inside a note is two line feeds.
constexpr const char* SignificantDeviationNote =
    "The actual allocation of this analysis is significantly different from your allocation goal.  "
    "This is due to one of two possible reasons:\n\n"
    "  1. The composition of your funds do not help meet your allocation goal.  "
    "Please add one or more funds that are more oriented to your goal.\n\n"
    "  2. The minimum investment amounts you have set are too high in funds that do not help meet your "
    "allocation goal.  Lowering or disabling your minimum investments will provide a better solution.";

constexpr const char* SlightDeviationNote =
    "The actual allocation of this analysis is slightly different from your allocation goal.  "
    "The composition of your funds do not help meet your allocation goal.  "
    "Please add one or more funds that are more oriented to your goal.";

constexpr int AssetClassCount = TAllocationModel::ClassCount;

} // namespace

std::uint8_t TPortfolioOptimizer::Run() {
    RemoveUnselectedFunds();
    if (Portfolio.Funds.Count() < 2) {
        return ResultTooFewFunds;
    }
    ActualStocks = 0.0L;
    ActualBonds = 0.0L;
    ActualCash = 0.0L;
    OptimizedReturn = 0.0L;
    BuildTableau();
    Solver.Solve();
    if (Solver.Status != TSimplexSolver::StatusOptimum) {
        return ResultNoOptimum;
    }
    ReadBasicSolution();
    if (DistributeRemainder) {
        SpreadRemainder();
    }
    ComputeActualAllocation();
    BuildNotes();
    return ResultSolved;
}

void TPortfolioOptimizer::RemoveUnselectedFunds() {
    int position = 0;
    while (position < Portfolio.Funds.Count()) {
        if (Portfolio.Funds.Items(position).Selected) {
            ++position;
        } else {
            Portfolio.Funds.Delete(position);
        }
    }
}

void TPortfolioOptimizer::BuildTableau() { TAllocationModel(Portfolio).BuildTableau(Solver); }

void TPortfolioOptimizer::ReadBasicSolution() {
    TAllocationModel(Portfolio).ReadAmounts(TSimplexAnswer(Solver), Amounts);
}

void TPortfolioOptimizer::SpreadRemainder() { TAllocationModel(Portfolio).SpreadRemainder(Amounts); }

void TPortfolioOptimizer::ComputeActualAllocation() {
    const TAllocationModel::TTotals totals = TAllocationModel(Portfolio).TotalsOf(Amounts);
    TotalInvested = totals.Invested;
    OptimizedReturn = totals.Return;
    ActualStocks = totals.Stocks;
    ActualBonds = totals.Bonds;
    ActualCash = totals.Cash;
}

Real6 TPortfolioOptimizer::GoalDeviation(int k) const {
    const std::array<Real6, AssetClassCount> goal = {Portfolio.Goal.Stocks, Portfolio.Goal.Bonds, Portfolio.Goal.Cash};
    const std::array<Real6, AssetClassCount> actual = {ActualStocks, ActualBonds, ActualCash};
    // A zero share never deviates.
    const Real6 base = ShareAsSet(goal.at(k));
    if (base == 0.0L) {
        return 0.0L;
    }
    const Real6 d = (actual.at(k) - base) / base;
    return (d < 0.0L ? -Extended(d) : Extended(d)) * 100.0L;
}

void TPortfolioOptimizer::BuildNotes() {
    const Extended dS = GoalDeviation(0);
    const Extended dB = GoalDeviation(1);
    const Extended dC = GoalDeviation(2);
    if (dS >= 10.0L || dB >= 10.0L || dC >= 10.0L) {
        Notes.emplace_back(SignificantDeviationNote);
    } else if (dS > 0.1L || dB > 0.1L || dC > 0.1L) {
        Notes.emplace_back(SlightDeviationNote);
    }
}
