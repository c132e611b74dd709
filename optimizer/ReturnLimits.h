// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What limits the return of a solved analysis. Every row of the allocation program that the
// investor set is a limit (the caps of the asset classes, the minimums of the funds that have one
// set, the cap on the average risk), the cap on one fund's share is one limit for all its rows
// (it binds when any fund is on it; its room is that of the fund closest to it), and so is the
// total amount, which enters every cap (TAllocationModel describes each kind and its step). FindReturnLimits says for
// each whether it binds at the optimum the solver found and, for one that binds, the return (per cent) when that one
// limit is relaxed by its step (TAllocationModel::Relax). The total binds when a row its step changes binds. A limit
// that does not bind has no effect; it reports the room left instead, measured in the solver's optimum before unplaced
// money is spread over the funds.
//
// Every relaxed program is solved by the program's own optimizer, Real6 rounding included: read
// from the final tableau of the analysis's solve while its basis stays feasible, otherwise run
// afresh by a TPortfolioOptimizer of its own. Its return is the exact mean return of the relaxed
// solution's amounts, rounded once (TAllocationModel::ReturnOfAmounts; the spread of the remainder
// in proportion leaves that mean as it is; a spread within a fund cap need not be in proportion,
// and the analysis's return may then differ from it), and the effect is its difference to the
// same mean of the present solution, so that the two differ only by what the relaxation changes. A holding's step may
// take money out of the plan instead (TAllocationModel::EffectOnTotal): its relaxed return and the present one are both
// the return on the whole total, money not placed earning nothing. A relaxation read from
// the tableau changes that mean by the amounts it moves alone, to the same bits as summing afresh. The same input gives
// the same bits every time.
//
// What the figures are held to (tests/optimizer/ReturnLimitsTest.cpp): each relaxed objective x
// lies within 2^-26 (|x| + 1) of the exact (rational) optimum of the relaxed program, a relative
// bound, and each relaxed return likewise of the exact optimum's return where that optimum is the
// program's only one. The simplex ends where no exchange gains more than Epsilon, so near a tie it
// may stop a little short of the exact optimum, and a relaxation read from the tableau and one
// analysed afresh may stop at two such neighbours: the relaxed return is not promised to equal
// what analysing the relaxed portfolio reports.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "optimizer/AllocationModel.h"
#include "optimizer/PortfolioOptimizer.h"
#include "portfolio/Messages.h"
#include "portfolio/PortfolioInfo.h"
#include "portfolio/Real6.h"

// A relaxed return within 2^-EffectPrecisionBits of the present one differs from it by the
// rounding of six-byte reals (40 bits, a few lost over a solve), not by the relaxation: its effect
// is 0.
inline constexpr int EffectPrecisionBits = 32;

struct TReturnLimit {
    TLimitKind Kind = TLimitKind::ClassCap;
    // The subject of its row: the asset class (0 stocks, 1 bonds, 2 cash) of a cap; the fund's
    // position among the optimizer's funds for a minimum; 0 for the total.
    int Index = 0;
    // The cap's goal share (per cent; a zero share is 0 here, not Epsilon), the minimum or the
    // total (dollars).
    Real6 Limit = 0.0L;
    bool Binds = false;
    // A limit that does not bind: dollars below the cap or above the minimum (0 for the total).
    Real6 Room = 0.0L;
    // A limit that binds but has no step to relax by: a cap whose other shares hold less than
    // one point together.
    bool Relaxable = false;
    // A limit that binds and is relaxable: the relaxed program's Run result, and when it is
    // ResultSolved its optimal objective (the solver's, as analyze --json gives it; unlike the
    // return, the same at every optimum of a program that has several), its
    // return and the difference to the present return (see EffectPrecisionBits).
    std::uint8_t RelaxedResult = TPortfolioOptimizer::ResultSolved;
    Real6 RelaxedObjective = 0.0L;
    Real6 RelaxedReturn = 0.0L;
    Real6 Effect = 0.0L;
    // Relaxed by a solve of its own rather than read from the analysis's final tableau: what a
    // relaxation costs (one solve, or the handful of rows its change reaches).
    bool AnalysedAfresh = false;

    bool HasEffect() const { return Binds && Relaxable && RelaxedResult == TPortfolioOptimizer::ResultSolved; }
};

struct TReturnLimits {
    Real6 Return = 0.0L; // the analysis's OptimizedReturn, as the analysis reports it
    // What the solver's optimum places of the total and the money it leaves, which the analysis
    // spreads over the funds it placed (TAllocationModel::SpreadRemainder): the limits are those
    // of the optimum, before the spread.
    Real6 Placed = 0.0L;
    Real6 Unplaced = 0.0L;
    std::vector<TReturnLimit> Limits; // the caps in class order, the minimums in fund order, the total
    // The limit whose relaxation adds the most return (the first of equals), when one adds any.
    std::optional<std::size_t> Costliest;
};

// How FindReturnLimits solves a relaxed program: from the final tableau of the analysis where its
// basis stays feasible, analysed afresh elsewhere (see ReturnLimits.cpp); or every one afresh.
enum class TRelaxedSolve : std::uint8_t { FromFinalTableau, Resolve };

// Told how far FindReturnLimits has come, so that a window can show it and let the user stop it: a
// relaxation analysed afresh costs a solve, and thousands of them take a while.
class ILimitsProgress {
public:
    virtual ~ILimitsProgress() = default;
    // Before each row of the program: done of rows are behind. False ends the search there, and
    // the limits it returns are incomplete.
    virtual bool Continue(std::size_t done, std::size_t rows) = 0;
};

// solved is an optimizer whose Run returned ResultSolved. Relaxed programs analysed afresh are run
// with their own optimizers, whose solver warnings go to messages. Errors of a relaxed analysis
// (EOverflow and the like) pass to the caller. progress, when given, is told of each row.
TReturnLimits FindReturnLimits(const TPortfolioOptimizer& solved, IMessages& messages,
                               TRelaxedSolve relaxed = TRelaxedSolve::FromFinalTableau,
                               ILimitsProgress* progress = nullptr);

// Relaxes that one limit of analysed (the optimizer's portfolio: selected funds only) by its step
// (TAllocationModel::Relax); false, with analysed unchanged, for a limit that has no step.
bool RelaxLimit(TPortfolioInfo& analysed, const TReturnLimit& limit);
