#include "optimizer/PortfolioOptimizer.h"

#include <array>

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

// Rows of the tableau: the objective, then the stocks, bonds and cash rows, then one minimum row
// per fund.
constexpr int ObjectiveRow = 1;
constexpr int StocksRow = 2;
constexpr int BondsRow = 3;
constexpr int CashRow = 4;
constexpr int AssetClassCount = 3;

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

void TPortfolioOptimizer::BuildTableau() {
    const int fundCount = Portfolio.Funds.Count();
    const Extended total = Portfolio.TotalInvestment();

    Solver.ConstraintCount = fundCount + AssetClassCount;
    Solver.VariableCount = fundCount;
    Solver.M = fundCount + AssetClassCount;
    Solver.N = fundCount;
    Solver.RowCount = Solver.M + 2;
    Solver.ColCount = Solver.N + 1;
    Solver.Tableau.SetSize(Solver.M + 2, Solver.N + 1);
    Solver.M1 = AssetClassCount;
    Solver.M2 = Solver.ConstraintCount - AssetClassCount;
    Solver.M3 = 0;

    TMatrix& a = Solver.Tableau;
    const TAssetInfo& goal = Portfolio.Goal;
    a.Put(ObjectiveRow, 1, 0.0L);
    a.Put(StocksRow, 1, goal.Stocks * 0.01L * total);
    a.Put(BondsRow, 1, goal.Bonds * 0.01L * total);
    a.Put(CashRow, 1, goal.Cash * 0.01L * total);
    for (int j = 1; j <= fundCount; ++j) {
        const TFundInfo& fund = Portfolio.Funds.Items(j - 1);
        a.Put(ObjectiveRow, j + 1, Extended(fund.Return) * 0.01L);
        a.Put(StocksRow, j + 1, -Extended(fund.Allocation.Stocks) * 0.01L);
        a.Put(BondsRow, j + 1, -Extended(fund.Allocation.Bonds) * 0.01L);
        a.Put(CashRow, j + 1, -Extended(fund.Allocation.Cash) * 0.01L);
        const int minimumRow = CashRow + j;
        a.Put(minimumRow, 1, fund.HasMinimum ? Extended(fund.Minimum) : 0.0L);
        // Every other cell of the minimum rows stays at the 0 that SetSize left there.
        a.Put(minimumRow, j + 1, -1.0L);
    }
}

void TPortfolioOptimizer::ReadBasicSolution() {
    const int fundCount = Portfolio.Funds.Count();
    Amounts.Resize(fundCount);
    for (int i = 1; i <= Solver.M; ++i) {
        const std::int32_t k = Solver.BasicVars.Get(i);
        if (k <= Solver.N) {
            Amounts.Items(k - 1).Value = Solver.Tableau.Get(i + 1, 1);
        }
    }
}

void TPortfolioOptimizer::SpreadRemainder() {
    Real6 sum = 0.0L;
    for (int i = 0; i < Amounts.Count(); ++i) {
        sum = sum + Amounts.Items(i).Value;
    }
    const Real6 remainder = Portfolio.TotalInvestment() - sum;
    if (remainder <= 0.0L) {
        return;
    }
    for (int i = 0; i < Amounts.Count(); ++i) {
        Real6& amount = Amounts.Items(i).Value;
        if (amount > 0.0L) {
            amount = amount + remainder * (amount / sum);
        }
    }
}

void TPortfolioOptimizer::ComputeActualAllocation() {
    for (int i = 0; i < Portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = Portfolio.Funds.Items(i);
        const Real6 x = Amounts.Items(i).Value;
        const Real6 s = fund.Allocation.Stocks * 0.01L;
        const Real6 b = fund.Allocation.Bonds * 0.01L;
        const Real6 c = fund.Allocation.Cash * 0.01L;
        TotalInvested = TotalInvested + x;
        OptimizedReturn = OptimizedReturn + x * Extended(fund.Return) * 0.01L;
        ActualStocks = ActualStocks + x * s;
        ActualBonds = ActualBonds + x * b;
        ActualCash = ActualCash + x * c;
    }
    if (TotalInvested > 0.0L) {
        OptimizedReturn = OptimizedReturn / TotalInvested * 100.0L;
        ActualStocks = ActualStocks / TotalInvested * 100.0L;
        ActualBonds = ActualBonds / TotalInvested * 100.0L;
        ActualCash = ActualCash / TotalInvested * 100.0L;
    }
}

Real6 TPortfolioOptimizer::GoalDeviation(int k) const {
    const std::array<Real6, AssetClassCount> goal = {Portfolio.Goal.Stocks, Portfolio.Goal.Bonds, Portfolio.Goal.Cash};
    const std::array<Real6, AssetClassCount> actual = {ActualStocks, ActualBonds, ActualCash};
    const Real6 g = goal.at(k);
    // A zero share reaches the optimizer as Epsilon and never deviates.
    const Real6 base = Extended(g) == Extended(Epsilon) ? Real6(0.0L) : g;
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
