// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An optimizer holding the results of an analysis, set by hand, so that the displays can be tested
// on exact amounts without running the solver.
#include <string>
#include <utility>
#include <vector>

#include "RecordingMessages.h"
#include "optimizer/PortfolioOptimizer.h"

class TSolvedOptimizer {
public:
    TRecordingMessages Messages;
    TPortfolioOptimizer Optimizer{Messages};

    // One fund per entry, in this order, with its amount.
    explicit TSolvedOptimizer(const std::vector<std::pair<std::string, Extended>>& amounts) {
        TPortfolioInfo& portfolio = Optimizer.Portfolio;
        portfolio.FileName = "C:\\Plans\\Retirement.prt";
        portfolio.Goal.Name = "Growth";
        portfolio.Goal.Stocks = 80.0L;
        portfolio.Goal.Bonds = 20.0L;
        portfolio.Goal.Cash = Epsilon;
        portfolio.Funds.Resize(0);
        Optimizer.Amounts.Resize(int(amounts.size()));
        Extended total = 0;
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            portfolio.Funds.Add().Name = amounts[i].first;
            Optimizer.Amounts.Items(int(i)).Value = amounts[i].second;
            total += amounts[i].second;
        }
        Optimizer.TotalInvested = total;
        Optimizer.OptimizedReturn = 8.44L;
        Optimizer.ActualStocks = 79.75L;
        Optimizer.ActualBonds = 20.25L;
        Optimizer.ActualCash = 0.0L;
    }
};
