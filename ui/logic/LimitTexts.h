// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What explain says of the limits of a solved analysis, in words: a summary that names the
// limit holding the return back most, and for each limit its parts (which limit, its value,
// whether it binds, its effect or its room) and the whole line that explain prints. A window
// shows the same parts row by row.
#include <string>
#include <vector>

#include "optimizer/PortfolioOptimizer.h"
#include "optimizer/ReturnLimits.h"

struct TLimitText {
    std::string Limit; // the limit as an investor knows it: "Your 40 % stocks share"
    std::string Value; // its value: "40 %", "$2,500", "$30,000"
    std::string Binds; // "binds" or "does not bind"
    // What one step of it does, or the room it leaves: "+0.04 % return for 1 more point of
    // stocks", "$8,646 above its minimum"
    std::string EffectOrRoom;
    std::string Line; // the line as explain prints it
};

struct TLimitTexts {
    std::string Summary;
    // When the optimum left money unplaced that the analysis spread over the funds: how much, what
    // it does to the split and that the limits are the optimum's, before the spread. Else empty.
    std::string Spread;
    std::vector<TLimitText> Limits; // one per limit, in the order of TReturnLimits::Limits
};

// optimizer is the one whose analysis limits describes.
TLimitTexts DescribeLimits(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits);

// The optimum left money unplaced that the analysis spread over the funds, at least a dollar as
// money is shown ($0.50 or more): the texts say so.
bool MoneyWasSpread(const TReturnLimits& limits);

// How explain --json names a limit: its kind ("cap", "minimum", "total") and, but for the total,
// the key and text of its subject ("assetClass": "stocks", "fund": its name).
struct TLimitJsonName {
    std::string Kind;
    std::string SubjectKey; // empty for the total
    std::string Subject;
};
TLimitJsonName JsonNameOf(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits, const TReturnLimit& limit);

// "stocks", "bonds", "cash" for class k (0, 1, 2).
const char* AssetClassName(int k);
