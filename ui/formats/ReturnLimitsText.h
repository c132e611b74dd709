// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What limits the return of an analysis, as explain prints it: a summary that names the costliest
// limit in plain words, a note when the optimum left money that the analysis spread, and one line
// per limit; or every figure exactly, as JSON (with what the optimum placed and what was spread,
// when money was).
#include <ostream>
#include <vector>

#include "formats/ExactJson.h"
#include "logic/LimitTexts.h"
#include "optimizer/ReturnLimits.h"

void PrintReturnLimits(std::ostream& out, const TPortfolioOptimizer& optimizer, const TReturnLimits& limits);

// What the JSON document holds of the limits, kept apart from the optimizer that found them.
struct TReturnLimitsFigures {
    TReturnLimitsFigures(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits);

    TAssetInfo Goal; // the goal the optimizer ran with
    TReturnLimits Limits;
    std::vector<TLimitJsonName> Names; // of each limit among Limits
    bool Spread = false;               // the optimum left money that the analysis spread
};

// As members of the object that writer is in: the goal, the optimized return, each limit and the
// costliest one.
void WriteReturnLimitsJson(TJsonWriter& writer, const TReturnLimitsFigures& figures);
