#pragma once
// What limits the return, as explain prints it: a summary that names the costliest limit in
// plain words, then one line per limit; or every figure exactly, as JSON.
#include <ostream>

#include "ExactJson.h"
#include "logic/ReturnLimits.h"

void PrintReturnLimits(std::ostream& out, const TPortfolioOptimizer& optimizer, const TReturnLimits& limits);

// Adds the goal the optimizer ran with, its optimized return, each limit and the costliest one.
void AddReturnLimitsJson(TJson& document, const TPortfolioOptimizer& optimizer, const TReturnLimits& limits);
