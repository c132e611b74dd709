#pragma once
// The results of an analysis as the results window shows them, as text and as exact JSON.
#include <ostream>

#include "ExactJson.h"
#include "optimizer/PortfolioOptimizer.h"

// Goal, amount, return, the actual and the desired split, the funds of more than $1 in name order
// and the notes, with the window's number patterns.
void PrintResults(std::ostream& out, const TPortfolioOptimizer& optimizer);

// Every figure of the optimizer exactly: the goal as it ran, every fund that took part (in fund
// order, also those of $1 or less), the totals, the split and the notes.
void AddResultsJson(TJson& document, const TPortfolioOptimizer& optimizer);
