// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small portfolios for the optimizer and analyze-command tests.
#include <cstdint>
#include <optional>
#include <string>

#include "portfolio/PortfolioInfo.h"

// Appends a fund; minimum is a minimum that is set (none: HasMinimum false, the default 500 kept).
inline void AddFund(TPortfolioInfo& portfolio, const std::string& name, double expectedReturn, Extended stocks,
                    Extended bonds, Extended cash, std::optional<Extended> minimum = std::nullopt,
                    bool selected = true) {
    TFundInfo& fund = portfolio.Funds.Add();
    fund.Name = name;
    fund.Return = expectedReturn;
    fund.Allocation.Stocks = stocks;
    fund.Allocation.Bonds = bonds;
    fund.Allocation.Cash = cash;
    fund.HasMinimum = minimum.has_value();
    if (minimum) {
        fund.Minimum = *minimum;
    }
    fund.Selected = selected;
}

// The top of the six-byte range, about 1.7e38: exponent byte 255, every significand bit set. A
// share or an amount of this size overflows the first store that multiplies it.
inline Real6 LargestReal6(bool negative = false) {
    return Real6::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, std::uint8_t(negative ? 0xFF : 0x7F)});
}

inline void SetGoal(TPortfolioInfo& portfolio, Extended stocks, Extended bonds, Extended cash) {
    portfolio.Goal.Stocks = stocks;
    portfolio.Goal.Bonds = bonds;
    portfolio.Goal.Cash = cash;
}

// 5000 invested and 5000 to invest, goal 60/30/10, and four funds: A all stocks at 10 %, B all
// bonds at 6 %, C all cash at 3 % with a minimum of cMinimum, D 60/40/0 at 8 %.
inline void FillFourFundExample(TPortfolioInfo& portfolio, Extended cMinimum = 500.0L) {
    portfolio.Invested = 5000;
    portfolio.ToInvest = 5000;
    SetGoal(portfolio, 60.0L, 30.0L, 10.0L);
    AddFund(portfolio, "A", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "B", 6.0, 0.0L, 100.0L, 0.0L);
    AddFund(portfolio, "C", 3.0, 0.0L, 0.0L, 100.0L, cMinimum);
    AddFund(portfolio, "D", 8.0, 60.0L, 40.0L, 0.0L);
}

// 9,999,999 invested and 2,099,880 to invest, goal Moderate Growth (60/40/0, the 0 as Epsilon),
// and two funds: A 72.6/27.4/0 at 10.49 % with a minimum of 9,999,900, whose stocks part is
// exactly the goal's stocks amount, and B 60/40/0 at 5 %. Rounding leaves phase 1 with a
// positive objective and no column that gains, round after round.
inline void FillStalledPhaseOneExample(TPortfolioInfo& portfolio) {
    portfolio.Invested = 9999999;
    portfolio.ToInvest = 2099880;
    portfolio.Goal.Name = "Moderate Growth";
    SetGoal(portfolio, 60.0L, 40.0L, Epsilon);
    AddFund(portfolio, "A", 10.49, 72.6L, 27.4L, 0.0L, 9999900.0L);
    AddFund(portfolio, "B", 5.0, 60.0L, 40.0L, 0.0L);
}

// 4,750,000 invested and 4,750,000 to invest, goal Income (20/60/20), and two funds: A 25/75/0 at
// 7.5 % with a minimum of 7,600,000, which puts exactly the goal's stocks amount into A, and B
// 12/83/5 at 7 %. Rounding leaves phase 1 with its objective a few units of the last place of the
// amounts below zero, where exact arithmetic reaches zero.
inline void FillMinimumOnTheGoalExample(TPortfolioInfo& portfolio) {
    portfolio.Invested = 4750000;
    portfolio.ToInvest = 4750000;
    portfolio.Goal.Name = "Income";
    SetGoal(portfolio, 20.0L, 60.0L, 20.0L);
    AddFund(portfolio, "A", 7.5, 25.0L, 75.0L, 0.0L, 7600000.0L);
    AddFund(portfolio, "B", 7.0, 12.0L, 83.0L, 5.0L);
}

// $10,000 invested, Growth (80/20/0), a stock fund at 9 % with a minimum of $500 and a bond fund
// at 5 %: the analysis accepts it and puts 8,000 and 2,000 into them.
inline void FillTwoFundGrowth(TPortfolioInfo& portfolio) {
    portfolio.Invested = 10000;
    portfolio.Goal.Name = "Growth";
    SetGoal(portfolio, 80.0L, 20.0L, 0.0L);
    AddFund(portfolio, "Stock Index", 9.0, 100.0L, 0.0L, 0.0L, 500.0L);
    AddFund(portfolio, "Bond Index", 5.0, 0.0L, 100.0L, 0.0L);
}

// A plan over $57,000: goal Custom 60/30/10 and $10,000 still to invest; the Stock Index (10 %)
// holds $30,000, the Bond Index (6 %) $10,000, the Money Market (3 %) $5,000, the Balanced Fund
// (8 %, 60/40/0) nothing, and the Growth Fund (12 %, stocks) $2,000 without being ticked.
inline void FillPlanExample(TPortfolioInfo& portfolio) {
    portfolio.ToInvest = 10000;
    portfolio.Goal.Name = "Custom";
    SetGoal(portfolio, 60.0L, 30.0L, 10.0L);
    AddFund(portfolio, "Stock Index", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "Bond Index", 6.0, 0.0L, 100.0L, 0.0L);
    AddFund(portfolio, "Money Market", 3.0, 0.0L, 0.0L, 100.0L);
    AddFund(portfolio, "Balanced Fund", 8.0, 60.0L, 40.0L, 0.0L);
    AddFund(portfolio, "Growth Fund", 12.0, 100.0L, 0.0L, 0.0L, std::nullopt, false);
    const std::int32_t held[] = {30000, 10000, 5000, 0, 2000};
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        portfolio.Funds.Items(i).Held = held[i];
    }
    portfolio.TakeInvestedFromHoldings();
}

// A 60/40 fund and a stock fund hold the optimum with bond and stock funds held at their
// minimums, the stock fund only $100 of it: each bond minimum's step takes $150 of stocks out of
// that fund, more than it holds, so each relaxation needs a solve of its own, seconds in all.
inline void FillSlowLimits(TPortfolioInfo& portfolio, int bondFunds) {
    portfolio.Invested = 5000000;
    portfolio.ToInvest = 5000000;
    portfolio.Goal.Name = "Custom";
    SetGoal(portfolio, 60.0L, 40.0L, 0.0L);
    AddFund(portfolio, "Core 60/40", 12.0, 60.0L, 40.0L, 0.0L);
    AddFund(portfolio, "Stocks", 11.0, 100.0L, 0.0L, 0.0L);
    for (int i = 0; i < bondFunds; ++i) {
        AddFund(portfolio, "Bond " + std::to_string(i + 1), 1.0 + (i % 7) / 10.0, 0.0L, 100.0L, 0.0L, 100.0L);
        // $150 of stocks for every $100 of bonds held, less the $100 left to the stock fund
        AddFund(portfolio, "Stock " + std::to_string(i + 1), 1.0 + (i % 5) / 10.0, 100.0L, 0.0L, 0.0L,
                i == 0 ? 50.0L : 150.0L);
    }
}
