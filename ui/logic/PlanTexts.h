// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan of an analysis with holdings in words, as the results window, the report, the
// analysis's text and the clipboard show it: a row per fund (what it holds, its trade, what it
// holds after), the split before, after and in the goal, the money not placed, and the trades as
// lines for a broker's order form.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "optimizer/HoldingsPlan.h"
#include "portfolio/AssetInfo.h"

struct TPlanRow {
    std::string Name;
    std::string Held;  // "$30,000"
    std::string Trade; // "Buy $3,000", "Sell $7,000", or "Keep" for a trade under a dollar
    std::string After; // "$33,000"
    Extended TradeValue = 0.0L;
};

struct TPlanTexts {
    std::vector<TPlanRow> Rows; // largest trades first, those of equal size in fund order
    // "0.0%" as the results window's splits, of stocks, bonds and cash.
    std::string BeforeStocks, BeforeBonds, BeforeCash;
    std::string AfterStocks, AfterBonds, AfterCash;
    std::string GoalStocks, GoalBonds, GoalCash;
    std::string NotPlaced; // "$0"
};

// goal is the analysis's (zero shares as Epsilon are shown as 0.0%).
TPlanTexts PlanTextsOf(const TPlan& plan, const TAssetInfo& goal, std::string_view thousandsSeparator);

// "Buy $1,234 of Blue Chip Equity" and "Sell $500 of Bond Index", a line each: the sales first,
// then the buys, each largest first; trades under a dollar are left out.
std::string TradeLines(const TPlan& plan);

// The first rows of a list that has room for count lines: all of them, or count - 1 and one line
// that sums the rest ("12 more funds: 9 trades, buy $1,234, sell $567", or "12 more funds, each kept
// as it is").
struct TShortPlan {
    std::vector<TPlanRow> Rows;
    std::string Rest; // empty when every row fits
};
TShortPlan ShortenedPlan(const TPlanTexts& texts, std::size_t count, std::string_view thousandsSeparator);
