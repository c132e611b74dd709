// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results of an analysis as the results window shows them, as text and as exact JSON.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "formats/ExactJson.h"
#include "optimizer/AllocationModel.h"
#include "optimizer/PortfolioOptimizer.h"

// Goal, amount, return, the actual and the desired split, the funds of more than $1 in name order
// and the notes, with the window's number patterns.
void PrintResults(std::ostream& out, const TPortfolioOptimizer& optimizer);

// Every figure of a solved analysis that the JSON output holds, kept after its optimizer is gone:
// the goal as it ran, every fund that took part (in fund order, also those of $1 or less) with its
// amount, the totals, the split and the notes.
struct TResultFigures {
    explicit TResultFigures(const TPortfolioOptimizer& optimizer);

    TAssetInfo Goal;
    std::vector<std::pair<std::string, Real6>> Funds;
    Real6 TotalInvested;
    Real6 OptimizedReturn;
    Real6 ActualStocks;
    Real6 ActualBonds;
    Real6 ActualCash;
    std::vector<std::string> Notes;
    // The caps (0: off) and how close the amounts come to them.
    int MaxFundShare = 0;
    int MaxAverageRisk = 0; // tenths
    TAllocationModel::TCapsReached Reached;
};

// The figures exactly, as members of the object that writer is in: "goal", "funds" (each with its
// "name" and "amount"), "totalInvested", "optimizedReturn", "actualStocks", "actualBonds",
// "actualCash", with a cap on one fund's share "maxFundShare" and "largestFundShare" (per cent),
// with a cap on the average risk "maxAverageRisk" and "averageRisk", and "notes".
void WriteResultsJson(TJsonWriter& writer, const TResultFigures& figures);
