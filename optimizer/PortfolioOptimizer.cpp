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

int SelectedCount(const TFundInfoList& funds) {
    int selected = 0;
    for (int i = 0; i < funds.Count(); ++i) {
        selected += funds.Items(i).Selected ? 1 : 0;
    }
    return selected;
}

} // namespace

void TPortfolioOptimizer::Load(const TPortfolioInfo& portfolio) {
    Portfolio.Assign(portfolio);
    Portfolio.TakeInvestedFromHoldings();
    // Taken before the sold funds move out, so a portfolio whose holdings are all to be sold still
    // counts as having holdings.
    HasHoldings = Portfolio.Funds.AnyHeld();
    if (Portfolio.PlanMode != TPlanMode::SellAllowed) {
        return;
    }
    int position = 0;
    while (position < Portfolio.Funds.Count()) {
        const TFundInfo& fund = Portfolio.Funds.Items(position);
        if (!fund.Selected && fund.Held > 0) {
            // The copy comes before the deletion because fund refers to the list's own element.
            Sold.Add().Assign(fund);
            Portfolio.Funds.Delete(position);
        } else {
            // Advances only past a fund that stays; after a deletion the next fund already stands
            // at position.
            ++position;
        }
    }
}

// Solves until neither check asks for another program. The inner loop ends because each repeat
// unticks or removes at least one fund, the outer one because the risk row changes form at most
// once. A repeat that finds no optimum ends the run with ResultNoOptimum, even if an earlier pass
// had one.
std::uint8_t TPortfolioOptimizer::Run() {
    RemoveUnselectedFunds();
    // The flag from Load is kept, since the holdings it saw may now be in Sold; the second test
    // serves a Portfolio that was set without Load.
    HasHoldings = HasHoldings || Portfolio.Funds.AnyHeld();
    // Only ticked funds count here: an unticked fund kept for its holding does not help to reach
    // two.
    if (SelectedCount(Portfolio.Funds) < 2) {
        return ResultTooFewFunds;
    }
    ActualStocks = 0.0L;
    ActualBonds = 0.0L;
    ActualCash = 0.0L;
    OptimizedReturn = 0.0L;
    do {
        do {
            BuildTableau();
            Solver.Solve();
            if (Solver.Status != TSimplexSolver::StatusOptimum) {
                return ResultNoOptimum;
            }
            ReadBasicSolution();
        } while (DropSmallBuys());
    } while (HoldRiskCapOverPlaced());
    // The spread changes Amounts, so it has to precede the totals, and the notes in turn compare
    // the shares those totals give.
    if (DistributeRemainder) {
        SpreadRemainder();
    }
    ComputeActualAllocation();
    BuildNotes();
    return ResultSolved;
}

void TPortfolioOptimizer::RemoveUnselectedFunds() {
    Portfolio.Funds.DeleteIf([](const TFundInfo& fund) { return !fund.Selected && fund.Held <= 0; });
}

void TPortfolioOptimizer::BuildTableau() { TAllocationModel(Portfolio).BuildTableau(Solver); }

void TPortfolioOptimizer::ReadBasicSolution() {
    Amounts.Resize(0); // a solve after dropped buys starts from nothing
    TAllocationModel(Portfolio).ReadAmounts(TSimplexAnswer(Solver), Amounts);
}

// Amounts still has the indexes of the program just solved, so the funds are visited from the last
// to the first: a deletion then shifts only funds already seen. With a smallest buy of 100, a fund
// held at 500 and solved at 540 buys 40 and is unticked, while one holding nothing and solved at
// 40 is deleted. A smallest buy of 0 skips the loop.
bool TPortfolioOptimizer::DropSmallBuys() {
    const Extended smallest = Portfolio.SmallestBuy;
    bool dropped = false;
    for (int j = Portfolio.Funds.Count() - 1; j >= 0 && smallest > 0.0L; --j) {
        TFundInfo& fund = Portfolio.Funds.Items(j);
        const Extended buy = Extended(Amounts.Items(j).Value) - fund.Held;
        // A difference of at most LeastBuy is not treated as a buy, so a fund left at its holding
        // does not cause another solve.
        if (fund.Selected && buy > LeastBuy && buy < smallest) {
            dropped = true;
            if (fund.Held > 0) {
                fund.Selected = false;
            } else {
                Portfolio.Funds.Delete(j);
            }
        }
    }
    return dropped;
}

// How far above the cap on the average risk (in tenths) the optimum's mean score may lie by the
// rounding of its amounts alone.
constexpr Extended RiskCapTolerance = 1e-6L;

// Returns true at most once for a portfolio, as the flag it sets makes the next call return false
// at the start. That bounds the outer loop of Run.
bool TPortfolioOptimizer::HoldRiskCapOverPlaced() {
    if (Portfolio.MaxAverageRisk == 0 || Portfolio.RiskCapOverPlaced || !ChoosesRiskForm) {
        return false;
    }
    const TAllocationModel model(Portfolio);
    // The cap is in tenths, hence the factor: against a cap of 35, an average of 3.51 gives 35.1
    // and asks for the other form, while 3.5 passes.
    if (!(Extended(model.CapsReached(Amounts).AverageRisk) * 10.0L > Portfolio.MaxAverageRisk + RiskCapTolerance)) {
        return false;
    }
    Portfolio.RiskCapOverPlaced = true;
    return true;
}

// The caps are tested first, so a capped plan over holdings takes the capped spread, which is told
// of the holdings, and not SpreadOverBuys.
void TPortfolioOptimizer::SpreadRemainder() {
    if (Portfolio.MaxFundShare != 0 || Portfolio.MaxAverageRisk != 0) {
        TAllocationModel(Portfolio).SpreadWithinCaps(Amounts, HasHoldings);
    } else if (HasHoldings) {
        TAllocationModel(Portfolio).SpreadOverBuys(Amounts);
    } else {
        TAllocationModel::SpreadRemainder(Amounts, Portfolio.TotalInvestment());
    }
}

void TPortfolioOptimizer::ComputeActualAllocation() {
    const TAllocationModel::TTotals totals = TAllocationModel(Portfolio).TotalsOf(Amounts);
    TotalInvested = totals.Invested;
    OptimizedReturn = totals.Return;
    ActualStocks = totals.Stocks;
    ActualBonds = totals.Bonds;
    ActualCash = totals.Cash;
}

// The deviation is relative to the goal share and without sign: a goal of 40 and an actual share
// of 50 give 25, not 10. A k outside 0 to 2 makes at throw.
Real6 TPortfolioOptimizer::GoalDeviation(int k) const {
    const std::array<Real6, AssetClassCount> goal = {Portfolio.Goal.Stocks, Portfolio.Goal.Bonds, Portfolio.Goal.Cash};
    const std::array<Real6, AssetClassCount> actual = {ActualStocks, ActualBonds, ActualCash};
    // A zero share never deviates.
    const Real6 base = ShareAsSet(goal.at(k));
    // Also keeps the division below from dividing by zero.
    if (base == 0.0L) {
        return 0.0L;
    }
    const Real6 d = (actual.at(k) - base) / base;
    return (d < 0.0L ? -Extended(d) : Extended(d)) * 100.0L;
}

// Adds one note at most, and a single class is enough to cause it. A deviation of exactly 10
// percent is already significant, and one of 0.1 or less brings no note. A goal of 60 met with 57
// deviates by 5 percent and gets the slight note.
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
