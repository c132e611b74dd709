// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One analysis: the portfolio as a linear program, solved, and read back into amounts, totals,
// the actual split and the notes.
#include <cstdint>
#include <string>
#include <vector>

#include "optimizer/Matrix.h"
#include "optimizer/SimplexSolver.h"
#include "portfolio/Messages.h"
#include "portfolio/PortfolioInfo.h"
#include "portfolio/Real6.h"

class TPortfolioOptimizer {
public:
    TSimplexSolver Solver;
    Real6 ActualStocks;
    Real6 ActualBonds;
    Real6 ActualCash;
    Real6 TotalInvested;
    Real6 OptimizedReturn;
    bool DistributeRemainder = true;
    TPortfolioInfo Portfolio;
    TRealList Amounts;
    std::vector<std::string> Notes;

    explicit TPortfolioOptimizer(IMessages& messages) : Solver(messages) {}

    // The results of Run.
    static constexpr std::uint8_t ResultSolved = 0;
    static constexpr std::uint8_t ResultNoOptimum = 1;   // the solver found no optimum
    static constexpr std::uint8_t ResultTooFewFunds = 2; // fewer than two selected funds

    std::uint8_t Run();

    void RemoveUnselectedFunds();
    // The steps of Run, on the allocation model of Portfolio (AllocationModel.h).
    void BuildTableau();
    void ReadBasicSolution();
    void SpreadRemainder();
    void ComputeActualAllocation();
    // Deviation of the actual share of asset class k (0 stocks, 1 bonds, 2 cash) from the goal,
    // in percent of the goal share.
    Real6 GoalDeviation(int k) const;
    void BuildNotes();
};
