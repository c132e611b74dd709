// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Portfolios as a user types them into the main window, for the tests that run many analyses:
// whole-dollar amounts up to 9,999,999 each, a preset or the user's own goal in whole percent,
// 2 to 12 selected funds with splits in tenths of a percent, returns in hundredths and minimums
// in whole dollars. In about half of them one fund's minimum sits exactly on the edge the goal
// allows: its share of one asset class equals the goal's amount of that class, where only the
// rounding of the six-byte reals decides which side of the edge the solver sees.
//
// The goal's shares are those the analysis sees: a share of 0 is Epsilon, as the analyze
// command stores it. The draws are the engine's raw output, the same on every platform.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "PortfolioFixtures.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/PortfolioInfo.h"

class TTypedPortfolios {
public:
    explicit TTypedPortfolios(std::uint32_t seed) : random_(seed) {}

    TPortfolioInfo Next() {
        TPortfolioInfo portfolio;
        std::uint32_t goal[3];
        SetRandomGoal(portfolio, goal);
        const bool edge = Below(2) == 0 && AddEdgeFund(portfolio, goal);
        if (!edge) {
            SetAmounts(portfolio, 1 + std::int64_t(Below(2 * std::uint32_t(LargestAmount))));
        }
        const std::int64_t total = std::int64_t(portfolio.Invested) + portfolio.ToInvest;
        const int funds = 2 + int(Below(11)) - (edge ? 1 : 0);
        for (int i = 0; i < funds; ++i) {
            // One fund in three has a minimum, up to a fifth of the total.
            const bool withMinimum = Below(3) == 0;
            const std::int32_t minimum = withMinimum ? std::int32_t(1 + Below(std::uint32_t(total / 5 + 1))) : 0;
            AddRandomFund(portfolio, RandomSplit(), minimum);
        }
        return portfolio;
    }

private:
    // Stocks, bonds and cash in tenths of a percent, adding up to 1,000.
    struct TSplit {
        std::uint32_t tenths[3];
    };

    std::uint32_t Below(std::uint32_t n) { return random_() % n; }

    TSplit RandomSplit() {
        const std::uint32_t stocks = Below(1001);
        const std::uint32_t bonds = Below(1001 - stocks);
        return {{stocks, bonds, 1000 - stocks - bonds}};
    }

    // Whole percent; the four presets and now and then the user's own split.
    void SetRandomGoal(TPortfolioInfo& portfolio, std::uint32_t goal[3]) {
        static constexpr std::uint32_t Presets[4][3] = {{80, 20, 0}, {60, 40, 0}, {40, 40, 20}, {20, 60, 20}};
        if (Below(5) < 4) {
            const std::uint32_t* preset = Presets[Below(4)];
            std::copy(preset, preset + 3, goal);
        } else {
            goal[0] = Below(101);
            goal[1] = Below(101 - goal[0]);
            goal[2] = 100 - goal[0] - goal[1];
        }
        Extended shares[3];
        for (int k = 0; k < 3; ++k) {
            shares[k] = goal[k] == 0 ? Extended(Epsilon) : Extended(goal[k]);
        }
        SetGoal(portfolio, shares[0], shares[1], shares[2]);
    }

    void AddRandomFund(TPortfolioInfo& portfolio, const TSplit& split, std::int32_t minimum) {
        const double expectedReturn = double(int(Below(2501)) - 500) / 100.0;
        AddFund(portfolio, "Fund " + std::to_string(portfolio.Funds.Count() + 1), expectedReturn,
                Extended(split.tenths[0]) / 10.0L, Extended(split.tenths[1]) / 10.0L,
                Extended(split.tenths[2]) / 10.0L);
        TFundInfo& fund = portfolio.Funds.Items(portfolio.Funds.Count() - 1);
        fund.HasMinimum = minimum > 0;
        if (fund.HasMinimum) {
            fund.Minimum = Extended(minimum);
        }
    }

    // Splits total into the amount invested and the amount to invest.
    void SetAmounts(TPortfolioInfo& portfolio, std::int64_t total) {
        const std::int64_t lowest = total > LargestAmount ? total - LargestAmount : 0;
        const std::int64_t highest = total < LargestAmount ? total : LargestAmount;
        portfolio.Invested = std::int32_t(lowest + std::int64_t(Below(std::uint32_t(highest - lowest + 1))));
        portfolio.ToInvest = std::int32_t(total - portfolio.Invested);
    }

    // A fund whose minimum m puts its share s of one asset class exactly at the goal's amount of
    // the total T, g percent: with s in tenths of a percent, T = s * q and m = 10 * g * q for a
    // whole q give s / 1000 * m = g / 100 * T. False when the fund holds less of the class than
    // the goal.
    bool AddEdgeFund(TPortfolioInfo& portfolio, const std::uint32_t goal[3]) {
        const TSplit split = RandomSplit();
        const int k = int(Below(3));
        const std::int64_t s = split.tenths[k];
        const std::int64_t g = goal[k];
        if (g == 0 || s < 10 * g) {
            return false;
        }
        const std::int64_t largestQ = std::min(LargestAmount / (10 * g), 2 * std::int64_t(LargestAmount) / s);
        const std::int64_t q = 1 + std::int64_t(Below(std::uint32_t(largestQ)));
        SetAmounts(portfolio, s * q);
        AddRandomFund(portfolio, split, std::int32_t(10 * g * q));
        return true;
    }

    std::mt19937 random_;
};
