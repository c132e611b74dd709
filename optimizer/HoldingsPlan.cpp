// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/HoldingsPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "portfolio/FieldRanges.h"

namespace {

constexpr int ClassCount = TAllocationModel::ClassCount;

std::array<Extended, ClassCount> SetShares(const TAssetInfo& split) {
    return {ShareAsSet(split.Stocks), ShareAsSet(split.Bonds), ShareAsSet(split.Cash)};
}

// Dollars of each class in amount dollars of fund.
void AddClassMoney(std::array<Extended, ClassCount>& money, const TFundInfo& fund, Extended amount) {
    const std::array<Extended, ClassCount> shares = SetShares(fund.Allocation);
    for (std::size_t k = 0; k < money.size(); ++k) {
        money.at(k) += amount * shares.at(k) / 100.0L;
    }
}

bool PlansOnlyBuys(const TPortfolioInfo& portfolio) {
    return portfolio.PlanMode == TPlanMode::BuyOnly && portfolio.Funds.AnyHeld();
}

// Half a cent: a class's holdings this close to its cap are on it, not above.
constexpr Extended OnTheCap = 0.005L;

// The least a plan that only buys can put in fund.
Extended LowerBound(const TFundInfo& fund) {
    const Extended minimum = fund.Selected && fund.HasMinimum ? Extended(fund.Minimum) : 0.0L;
    return std::max<Extended>(fund.Held, minimum);
}

// An optimizer of portfolio with toInvest still to invest, the goal's shares as the analysis runs
// them.
std::unique_ptr<TPortfolioOptimizer> PlanWith(const TPortfolioInfo& portfolio, std::int32_t toInvest,
                                              IMessages& messages) {
    auto optimizer = std::make_unique<TPortfolioOptimizer>(messages);
    optimizer->Load(portfolio);
    optimizer->Portfolio.ToInvest = toInvest;
    TAssetInfo& goal = optimizer->Portfolio.Goal;
    goal.Stocks = AnalysedShare(goal.Stocks);
    goal.Bonds = AnalysedShare(goal.Bonds);
    goal.Cash = AnalysedShare(goal.Cash);
    return optimizer;
}

bool HasPlan(const TPortfolioInfo& portfolio, std::int32_t toInvest, IMessages& messages) {
    return PlanWith(portfolio, toInvest, messages)->Run() == TPortfolioOptimizer::ResultSolved;
}

// The optimum of the program, before any spread and without a smallest buy, places the whole total
// within the caps: what the investor adds is bought, not left unplaced.
bool PlacesAll(const TPortfolioInfo& portfolio, std::int32_t toInvest, IMessages& messages) {
    const std::unique_ptr<TPortfolioOptimizer> optimizer = PlanWith(portfolio, toInvest, messages);
    optimizer->Portfolio.SmallestBuy = 0;
    optimizer->DistributeRemainder = false;
    return optimizer->Run() == TPortfolioOptimizer::ResultSolved &&
           TAllocationModel::PlacementOf(optimizer->Amounts, optimizer->Portfolio.TotalInvestment()).Unplaced < 1.0L;
}

// From the least amount with a plan on: where every fund the plan may buy holds some of a class on
// its cap (say, each some cash), that plan can buy nothing, and the money stays unplaced. The
// least amount above it whose optimum places everything, by doubling and halving (at most about
// 50 analyses), if one within the amount range does; else least itself.
std::int32_t LeastThatPlacesAll(const TPortfolioInfo& portfolio, std::int32_t least, IMessages& messages) {
    if (PlacesAll(portfolio, least, messages)) {
        return least;
    }
    const std::int32_t largest = std::int32_t(LargestAmount);
    std::int32_t below = least;
    std::int32_t above = least;
    do {
        below = above;
        above = std::min<std::int64_t>(largest, std::int64_t(above) * 2 + 1000);
    } while (above < largest && !PlacesAll(portfolio, above, messages));
    if (above == largest && !PlacesAll(portfolio, above, messages)) {
        return least;
    }
    while (above - below > 1) {
        const std::int32_t middle = below + (above - below) / 2;
        (PlacesAll(portfolio, middle, messages) ? above : below) = middle;
    }
    return HasPlan(portfolio, above, messages) ? above : least;
}

// How many dollars above the least amount found are tried before giving up on rounding.
constexpr int RoundingDollars = 3;

} // namespace

std::vector<TClassOverCap> ClassesOverTheirCaps(const TPortfolioInfo& portfolio) {
    std::vector<TClassOverCap> over;
    if (!PlansOnlyBuys(portfolio)) {
        return over;
    }
    std::array<Extended, ClassCount> held{};
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        AddClassMoney(held, fund, fund.Held);
    }
    const Extended total = Extended(portfolio.Funds.HeldTotal()) + portfolio.ToInvest;
    const std::array<Extended, ClassCount> goal = SetShares(portfolio.Goal);
    for (int k = 0; k < ClassCount; ++k) {
        const TClassOverCap cap{
            .Class = k, .Held = held.at(std::size_t(k)), .Cap = goal.at(std::size_t(k)) * total / 100.0L};
        if (cap.Excess() > OnTheCap) {
            over.push_back(cap);
        }
    }
    return over;
}

std::optional<std::int32_t> LeastContribution(const TPortfolioInfo& portfolio, IMessages& messages) {
    std::array<Extended, ClassCount> bound{};
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        AddClassMoney(bound, fund, LowerBound(fund));
    }
    const Extended held = Extended(portfolio.Funds.HeldTotal());
    const std::array<Extended, ClassCount> goal = SetShares(portfolio.Goal);
    Extended least = 0.0L;
    for (std::size_t k = 0; k < bound.size(); ++k) {
        if (bound.at(k) <= OnTheCap) {
            continue;
        }
        if (goal.at(k) == 0.0L) {
            return std::nullopt;
        }
        least = std::max(least, bound.at(k) * 100.0L / goal.at(k) - held);
    }
    const Extended whole = std::ceil(least - OnTheCap);
    for (Extended amount = whole; amount <= whole + RoundingDollars && amount <= LargestAmount; amount += 1.0L) {
        if (HasPlan(portfolio, std::int32_t(amount), messages)) {
            return LeastThatPlacesAll(portfolio, std::int32_t(amount), messages);
        }
    }
    return std::nullopt;
}

TPlan PlanOf(const TPortfolioOptimizer& optimizer) {
    TPlan plan;
    std::array<Extended, ClassCount> before{};
    Extended heldReturn = 0.0L;
    Extended held = 0.0L;
    const auto addHeld = [&](const TFundInfo& fund) {
        AddClassMoney(before, fund, fund.Held);
        heldReturn += Extended(fund.Held) * fund.Return;
        held += fund.Held;
    };
    Extended placed = 0.0L;
    const TFundInfoList& funds = optimizer.Portfolio.Funds;
    for (int i = 0; i < funds.Count(); ++i) {
        const TFundInfo& fund = funds.Items(i);
        const Real6 after = optimizer.Amounts.Items(i).Value;
        addHeld(fund);
        placed += Extended(after);
        if (fund.Held > 0 || after > LeastBuy) {
            plan.Funds.push_back({.Fund = &fund, .Name = fund.Name.str(), .Held = Extended(fund.Held), .After = after});
        }
    }
    for (int i = 0; i < optimizer.Sold.Count(); ++i) {
        const TFundInfo& fund = optimizer.Sold.Items(i);
        addHeld(fund);
        plan.Funds.push_back({.Fund = &fund, .Name = fund.Name.str(), .Held = Extended(fund.Held), .After = 0.0L});
    }
    if (held > 0.0L) {
        plan.Before = {.Invested = held,
                       .Return = heldReturn / held,
                       .Stocks = before[0] / held * 100.0L,
                       .Bonds = before[1] / held * 100.0L,
                       .Cash = before[2] / held * 100.0L};
    }
    plan.After = {.Invested = optimizer.TotalInvested,
                  .Return = optimizer.OptimizedReturn,
                  .Stocks = optimizer.ActualStocks,
                  .Bonds = optimizer.ActualBonds,
                  .Cash = optimizer.ActualCash};
    const Extended notPlaced = optimizer.Portfolio.TotalInvestment() - placed;
    plan.NotPlaced = notPlaced > LeastBuy ? Real6(notPlaced) : Real6(0.0L);
    return plan;
}
