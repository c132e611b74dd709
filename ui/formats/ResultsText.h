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
// and the notes, with the window's number patterns. With holdings, the plan follows the funds: a
// row per fund that holds something or gets money (held, trade, after; largest trades first), the
// split before and after, and the money not placed.
void PrintResults(std::ostream& out, const TPortfolioOptimizer& optimizer);

// Every figure of a solved analysis that the JSON output holds, kept after its optimizer is gone:
// the goal as it ran, every fund that took part (in fund order, also those of $1 or less) with its
// amount, the totals, the split and the notes. With holdings the funds are those of the plan
// (TPlan), each with what it holds and its trade.
struct TResultFigures {
    explicit TResultFigures(const TPortfolioOptimizer& optimizer);

    struct TFund {
        std::string Name;
        Real6 Amount;
        Real6 Held;
        Real6 Trade;
    };
    TAssetInfo Goal;
    bool HasHoldings;
    std::vector<TFund> Funds;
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
// "name" and "amount", and with holdings its "held" and "trade", below 0 a sale), "totalInvested", "optimizedReturn",
// "actualStocks", "actualBonds", "actualCash", with a cap on one fund's share "maxFundShare" and
// "largestFundShare" (per cent), with a cap on the average risk "maxAverageRisk" and
// "averageRisk", and "notes".
void WriteResultsJson(TJsonWriter& writer, const TResultFigures& figures);
