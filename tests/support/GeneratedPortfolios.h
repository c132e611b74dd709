// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Large portfolios made up for benchmarks and tests, the same on every machine.
#include <cstdint>
#include <random>
#include <string>

#include "portfolio/PortfolioInfo.h"

// fundCount funds with whole-number splits, returns between 1 and 15 % and a minimum of $100 to
// $500 on every minimumEvery-th fund, small enough to fit the goal 60/30/10 of $1,000,000.
inline void FillGeneratedPortfolio(TPortfolioInfo& portfolio, int fundCount, int minimumEvery = 10) {
    std::mt19937 random(20240 + std::uint32_t(fundCount)); // the raw engine output is the same everywhere
    auto below = [&random](std::uint32_t n) { return random() % n; };
    portfolio.Invested = 600000;
    portfolio.ToInvest = 400000;
    portfolio.Goal.Stocks = 60.0L;
    portfolio.Goal.Bonds = 30.0L;
    portfolio.Goal.Cash = 10.0L;
    for (int i = 0; i < fundCount; ++i) {
        TFundInfo& fund = portfolio.Funds.Add();
        fund.Name = "Fund " + std::to_string(i + 1);
        const std::uint32_t stocks = below(101);
        const std::uint32_t bonds = below(101 - stocks);
        fund.Allocation.Stocks = Extended(stocks);
        fund.Allocation.Bonds = Extended(bonds);
        fund.Allocation.Cash = Extended(100 - stocks - bonds);
        fund.Return = double(10 + below(141)) / 10.0;
        fund.HasMinimum = i % minimumEvery == 0;
        fund.Minimum = Extended(100 + 50 * below(9));
    }
}
