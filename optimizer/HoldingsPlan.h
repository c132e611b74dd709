// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan from what the investor holds: the check that comes before the program in Buy only (the
// holdings already above a class's cap leave no plan without selling), the least amount still to
// invest with which there is one, and a solved plan as trades per fund.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "optimizer/AllocationModel.h"
#include "optimizer/PortfolioOptimizer.h"
#include "portfolio/Messages.h"
#include "portfolio/PortfolioInfo.h"
#include "portfolio/Real6.h"

// A class whose money in the holdings alone is above the goal's share of the total
// (holdings + amount still to invest).
struct TClassOverCap {
    int Class = 0;        // 0 stocks, 1 bonds, 2 cash
    Extended Held = 0.0L; // dollars of the class in the holdings
    Extended Cap = 0.0L;  // dollars the goal's share of the total allows
    Extended Excess() const { return Held - Cap; }
};

// The classes over their caps, in class order; none unless the portfolio holds something and may
// only buy. portfolio as the analysis takes it (goal shares of 0 as 0 or as Epsilon).
std::vector<TClassOverCap> ClassesOverTheirCaps(const TPortfolioInfo& portfolio);

// The least amount still to invest (whole dollars, in place of portfolio's) with which a plan that
// only buys exists; none when no amount within the amount range gives one. Each class's money is
// smallest with every fund at its lower bound (what it holds, or a ticked fund's minimum when that
// is more), so the least amount is where the largest of those lower bounds' class sums, over its
// goal share, meets the total; a class of goal share 0 that a bound holds some of allows none. The
// amount found is then analysed (the solve rounds, so a dollar or two more may be needed), its
// solver's warnings going to messages. Where every fund the plan may buy holds some of a class
// already on its cap, that plan could buy nothing and would leave the new money unplaced: the
// amount is then the least one above it whose optimum places the whole total within the caps
// (found by doubling and halving), when one within the amount range does.
std::optional<std::int32_t> LeastContribution(const TPortfolioInfo& portfolio, IMessages& messages);

// One fund of a solved plan: what it holds, what the plan makes of it.
struct TPlanFund {
    const TFundInfo* Fund = nullptr; // the optimizer's, in its list or among the sold
    std::string Name;
    Real6 Held = 0.0L;
    Real6 After = 0.0L;
    Extended Trade() const { return Extended(After) - Extended(Held); } // below 0 a sale
};

struct TPlan {
    // Every fund that holds something or gets money, in the optimizer's fund order, then the funds
    // sold entirely.
    std::vector<TPlanFund> Funds;
    TAllocationModel::TTotals Before; // the holdings
    TAllocationModel::TTotals After;  // the plan, as the analysis reports it
    Real6 NotPlaced = 0.0L;           // of the total, what no fund gets
};

// The plan of an optimizer whose Run returned ResultSolved; it refers to the optimizer's funds.
TPlan PlanOf(const TPortfolioOptimizer& optimizer);
