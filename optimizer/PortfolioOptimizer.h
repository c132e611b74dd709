// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One analysis: the portfolio as a linear program, solved, and read back into amounts, totals,
// the actual split and the notes.
//
// With holdings (any fund holds something) the analysis is a plan over the holdings and the amount
// still to invest (AllocationModel.h has its bounds). A plan never buys less than the portfolio's
// smallest buy of a fund: such buys are dropped, their funds kept at what they hold, and the
// program solved again, until no buy is below it. The money the optimum leaves unplaced goes to
// the funds the plan buys, in proportion to their buys, so that no holding gets a tiny buy.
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
    // Off: the risk row keeps the form Portfolio has, as a relaxed program of the return limits
    // is compared with the program it relaxes.
    bool ChoosesRiskForm = true;
    TPortfolioInfo Portfolio;
    TRealList Amounts;
    std::vector<std::string> Notes;
    // The portfolio held something when loaded; and, with selling allowed, the unticked funds that
    // held something, which the plan sells entirely (they are not part of the program).
    bool HasHoldings = false;
    TFundInfoList Sold;

    explicit TPortfolioOptimizer(IMessages& messages) : Solver(messages) {}

    // The results of Run.
    static constexpr std::uint8_t ResultSolved = 0;
    static constexpr std::uint8_t ResultNoOptimum = 1;   // the solver found no optimum
    static constexpr std::uint8_t ResultTooFewFunds = 2; // fewer than two selected funds

    // Portfolio becomes a copy of portfolio, the amount invested now the sum of its holdings when
    // it has any; with selling allowed, its unticked funds that hold something move to Sold. Run
    // then analyses it. (A copy of another optimizer's Portfolio is analysed as it is.)
    void Load(const TPortfolioInfo& portfolio);

    std::uint8_t Run();

    // Drops the unticked funds, except those that hold something, which the plan keeps at their
    // holding.
    void RemoveUnselectedFunds();
    // The steps of Run, on the allocation model of Portfolio (AllocationModel.h).
    void BuildTableau();
    void ReadBasicSolution();
    // Drops each buy below the smallest buy (see above): the fund is kept at what it holds, or
    // leaves the program when it holds nothing. True when one was dropped.
    bool DropSmallBuys();
    // With a cap on the average risk held over the total (its row's first form, AllocationModel.cpp):
    // when the optimum's mean score is above the cap, which only an optimum that leaves money
    // unplaced can have, sets Portfolio.RiskCapOverPlaced for the program to be solved again.
    bool HoldRiskCapOverPlaced();
    void SpreadRemainder();
    void ComputeActualAllocation();
    // Deviation of the actual share of asset class k (0 stocks, 1 bonds, 2 cash) from the goal,
    // in percent of the goal share.
    Real6 GoalDeviation(int k) const;
    void BuildNotes();
};
