// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analyze command without its window: the checks of a collected portfolio, the optimizer run
// on a copy of it, and the messages of the outcome. The main window and the command line both run
// it; each supplies what only it can do through IAnalyzeView.
#include <cstdint>
#include <optional>

#include "optimizer/PortfolioOptimizer.h"
#include "portfolio/Messages.h"
#include "portfolio/PortfolioInfo.h"
#include "portfolio/Real6.h"

class IAnalyzeView {
public:
    virtual ~IAnalyzeView() = default;
    // After the amount message: the focus goes to the amount already invested.
    virtual void FocusInvestedField() = 0;
    // After the minimum-total message: the focus goes to the fund list.
    virtual void FocusFundList() = 0;
    // Run returned 0: show the results and return when the user is done with them. The optimizer
    // is released after this returns.
    virtual void ShowResults(const TPortfolioOptimizer& optimizer) = 0;
};

// Holdings already above a class's cap in Buy only: no plan without selling. The least amount
// still to invest with which a plan exists, when one within the amount range does.
struct TNoPlan {
    std::optional<std::int32_t> LeastContribution;
};

struct TAnalyzeOutcome {
    // A check refused the portfolio; no optimizer ran.
    bool Refused = false;
    // The check that refused it was the holdings' (then Refused too).
    std::optional<TNoPlan> NoPlan;
    // Otherwise: the result of Run (TPortfolioOptimizer::ResultSolved, ...) ...
    std::uint8_t Result = 0;
    // ... the solver's Status and its objective at the end, when the solver ran.
    std::uint8_t SolverStatus = 0;
    std::optional<Extended> Objective;
};

// Checks portfolio (already filled from the window's controls): first that it has at most
// MaxAnalysedFunds selected funds, then that no fund that holds something has an unknown split
// (0/0/0), then that every amount, goal share and return, share and minimum of a fund that is
// selected or holds something lies in the range its field takes and that the split of every such
// fund totals 100 percent (otherwise nothing else runs), then in order an amount greater
// than $1, the minimum total, the allocation total (allocationError: the total on screen is not
// 100), and CheckMinimums in every case; then, with holdings in Buy only, that they leave each
// class within its cap (the message names each class over it, by how much, and the least amount
// still to invest that gives a plan). The amount invested now is first taken from the holdings
// when there are any. On success runs a new optimizer on a copy whose zero goal
// shares are Epsilon, shows the results (result 0) or the message of result 1 or 2, and at last
// replaces the zero goal shares of portfolio by Epsilon too. Errors of the analysis (EOverflow,
// EListError, std::bad_alloc) pass to the caller and leave portfolio unchanged.
TAnalyzeOutcome AnalyzePortfolio(TPortfolioInfo& portfolio, bool allocationError, IMessages& messages,
                                 IAnalyzeView& view);
