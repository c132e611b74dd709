// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The allocation program of a portfolio, in one place: the program as a value (AllocationProgram.h),
// the amounts of a solver's answer, the spread of the money a solution leaves unplaced and the
// return of a set of amounts. The optimizer builds, solves and reads its program with it; the
// return limits read the answer and relax the limits with it.
//
// The program maximises the return of the amounts (per cent / 100 per dollar), one column per fund
// in fund order. Its rows, each a kind of limit (TLimitKind) with its subject: the caps of the three
// classes (at most: the money a class holds through the funds' splits is at most the goal's share
// of the total), then each fund's minimum (at least; 0 for a fund without one). A portfolio that
// holds something has two kinds more, one row per fund each: a fund kept at its holding gets no
// more than it holds (at most; see KeptAtHolding), and where its holding is a bound
// (HasHoldingBound) a fund keeps at least what it holds (at least); a fund that neither kind
// binds has a row that asks nothing of it (0 at most, or at least 0). With a cap on one fund's
// share each fund's amount is at most that share of the total (at most, one row per fund), and
// with a cap on the average risk one row holds the amounts' mean score to it. With the fund cap,
// the cap's rows and the minimums are column bounds (TProgramRow::ColumnBound), which the solver
// takes as bounds on the amounts rather than as rows of its tableau. Each kind is
// described once, in the table of kinds in AllocationModel.cpp: its sense, whether its subject is a
// fund, how many rows a portfolio has of it, each row's right-hand side and coefficients, whether a
// row is a limit the investor set, the limit's value and its step (one relaxation). Total is a kind
// without rows: its step raises the amount to invest, which every class cap reads.
//
// Adding a kind of row (say, a cap on each fund's share):
//   1. Add its enumerator to TLimitKind (AllocationProgram.h), at-most kinds before at-least ones
//      as the program keeps its rows in that order.
//   2. Add its entry to the table of kinds in AllocationModel.cpp, in the same place: the rows
//      and their right-hand sides and coefficients from the portfolio, whether a row is set, its
//      value as the investor knows it, and its step on the portfolio. A row whose subject is a
//      fund (SubjectIsFund) reads no other fund, and its step edits that fund alone; a row whose
//      subject is not a fund reads no fund for its right-hand side. The return limits rely on
//      both: they compare a fund's step over that fund's rows only, each on a copy of one fund.
//      A step should change right-hand sides only: the return limits read a relaxed program
//      from the final tableau by the rows' changed right-hand sides. One that changes
//      coefficients says so (StepChangesCoefficients) and is analysed afresh.
//      Rows that together make one limit of the portfolio, as the fund cap's one row per fund,
//      say so (OneLimit).
//      A row that is no limit of the investor's own (IsSet false) still needs its value and a
//      step that returns false.
//   3. Add its texts to the table of texts in ui/logic/LimitTexts.cpp, in the same place: its
//      words in explain and the limits window, and its names in explain --json. Both tables are
//      checked against the order of TLimitKind when they compile.
//   4. Make the generated portfolios of tests/optimizer/ReturnLimitsTest.cpp hold the new kind:
//      that test holds every limit's effect to GLPK's exact optimum of the same program
//      (tests/support/GlpkProgram.h reads the same value, rows and senses included), and
//      tests/ui/logic/LimitTextsTest.cpp its lines as explain prints them.
#include <array>
#include <optional>
#include <vector>

#include "optimizer/AllocationProgram.h"
#include "optimizer/Matrix.h"
#include "optimizer/SimplexAnswer.h"
#include "optimizer/SimplexSolver.h"
#include "portfolio/PortfolioInfo.h"
#include "portfolio/Real6.h"

// A goal share of 0 would leave its asset class no room at all, so that no fund holding any of it
// could take money: the program runs with Epsilon instead, and everything the user reads of the
// goal (its deviation, the limits) takes Epsilon as the 0 it stands for.
Real6 AnalysedShare(Real6 share);
Extended ShareAsSet(Real6 analysedShare);

// The steps of the limits (see TAllocationModel::Relax).
inline constexpr Extended CapStep = 1.0L; // percentage points
// A minimum's step is the total's: the same dollars, so that the two read side by side.
inline constexpr Extended MinimumStep = 1000.0L; // dollars
inline constexpr int TotalStep = 1000;           // dollars
inline constexpr int FundCapStep = 1;            // percentage points of the cap on one fund's share
inline constexpr int RiskCapStepTenths = 1;      // tenths of a score: the average risk cap 0.1 higher

// The goal shares with class k's share CapStep higher and the other two giving it up in proportion
// to their size, zero shares (given as exactly 0 or as Epsilon) as the analysis takes them:
// Epsilon. None when the other two hold less than CapStep together.
std::optional<TAssetInfo> GoalWithCapRaised(const TAssetInfo& goal, int k);

// A buy of less than half a dollar is rounding of the solve, not a buy.
inline constexpr Extended LeastBuy = 0.5L;

class TAllocationModel {
public:
    static constexpr int ClassCount = 3; // stocks, bonds, cash

    // portfolio is the optimizer's: selected funds and kept holdings only, zero goal shares as Epsilon. It must
    // outlive the model.
    explicit TAllocationModel(const TPortfolioInfo& portfolio) : portfolio_(portfolio) {}

    int FundCount() const { return portfolio_.Funds.Count(); }

    TAllocationProgram Program() const;
    void BuildTableau(TSimplexSolver& solver) const { Program().WriteTableau(solver); }
    // The amount of each fund from the solver's answer; funds not in the basis keep 0.
    void ReadAmounts(const TSimplexAnswer& answer, TRealList& amounts) const;

    // What the table of kinds says of a row or limit of a portfolio (any portfolio the optimizer
    // takes, such as a relaxed copy of the model's own).
    static Real6 RightHandSide(const TPortfolioInfo& portfolio, TLimitKind kind, int subject);
    // A row the investor set as a limit (a minimum only where the fund has one).
    static bool IsSet(const TPortfolioInfo& portfolio, TLimitKind kind, int subject);
    // The limit as the investor set it: a cap's goal share (per cent; a zero share is 0 here, not
    // Epsilon), a minimum or the total (dollars).
    static Real6 LimitValue(const TPortfolioInfo& portfolio, TLimitKind kind, int subject);
    // Relaxes that one limit of portfolio by its step; false, with portfolio unchanged, for a limit
    // that has no step:
    //   - a class cap one percentage point higher, the goal's other two shares giving up that point
    //     in proportion to their size (not possible when they hold less than a point together);
    //   - a minimum $1,000 lower; a minimum under $1,000 is switched off, and a minimum of $0 asks
    //     for nothing beyond what every amount already is, so it has no step;
    //   - the total $1,000 higher (the amount still to invest grows);
    //   - the cap on one fund's share a point higher, and the cap on the average risk 0.1 higher,
    //     neither beyond the top of its range;
    //   - in Buy only, a holding that may be sold: the fund may then be sold down to its minimum,
    //     or, kept at its holding as an unticked fund is, sold entirely (as Sell allowed does).
    static bool Relax(TPortfolioInfo& portfolio, TLimitKind kind, int subject);
    // The step of a limit of this kind edits its subject fund alone, hence only that fund's rows.
    static bool SubjectIsFund(TLimitKind kind);
    // The rows of this kind make one limit of the portfolio (subject 0), which binds when any of
    // them binds: the cap on one fund's share.
    static bool IsOneLimit(TLimitKind kind);
    // The step of this kind changes coefficients of portfolio's program, not only right-hand
    // sides: the cap on the average risk held over the money placed (RiskCapOverPlaced). The
    // return limits analyse such a relaxation afresh.
    static bool StepChangesCoefficients(const TPortfolioInfo& portfolio, TLimitKind kind);
    // The step of this kind can take money out of the plan rather than move it: a fund kept at its
    // holding, sold entirely, leaves money that no fund may take within the class caps. The mean
    // over the money placed would then rise for giving up the holding's return, so the effect is
    // the change of the return on the whole total, money not placed earning nothing: a holding.
    static bool EffectOnTotal(TLimitKind kind);

    // The most one fund may hold under a cap of maxFundShare whole per cent of total.
    static Real6 FundCapAmount(int maxFundShare, Extended total);
    // A fund's risk score as the cap on the average takes it: a fund without one counts as the
    // riskiest (the analysis refuses such a fund beforehand; see TPortfolioInfo::CheckCaps).
    static int AnalysedRiskScore(const TFundInfo& fund);

    // The plan's bounds on a fund of the optimizer's list. A fund left there unticked holds
    // something (the optimizer drops the others) and is kept at exactly what it holds: in Buy
    // only every holding stays, and a buy below the smallest buy is dropped in either mode. In
    // Buy only every fund keeps at least what it holds.
    static bool KeptAtHolding(const TFundInfo& fund) { return !fund.Selected; }
    static bool HasHoldingBound(const TPortfolioInfo& portfolio, const TFundInfo& fund);

    // The right-hand sides of the class rows for a goal and a total.
    static std::array<Real6, ClassCount> ClassRightHandSides(const TAssetInfo& goal, Extended total);

    // What amounts place of a total, summed in six-byte steps, and the money they leave unplaced
    // (0 when they place all of it or more).
    struct TPlacement {
        Real6 Placed = 0.0L;
        Real6 Unplaced = 0.0L;
    };
    static TPlacement PlacementOf(const TRealList& amounts, Extended total);
    // Money that the amounts leave unplaced of total goes to every placed fund in proportion to
    // its amount; amounts above the total stay as they are.
    static void SpreadRemainder(TRealList& amounts, Extended total);
    // With holdings: the money unplaced of the total goes to the funds that buy (amount above
    // holding by more than LeastBuy), in proportion to their buys; with none, it stays unplaced.
    void SpreadOverBuys(TRealList& amounts) const;
    // Either spread, kept within the caps: in proportion (to the amounts, or with holdings to the
    // buys) as far as no fund goes above the cap on one fund's share and the scores times the
    // amounts stay within the risk row (R times the total), then what is left to every ticked fund
    // below that cap in proportion to the room it has (under a risk cap only to funds whose score
    // is at most it, and again within the risk row). Money that finds no such room stays unplaced.
    void SpreadWithinCaps(TRealList& amounts, bool overBuys) const;

    struct TTotals {
        Real6 Invested = 0.0L;
        Real6 Return = 0.0L; // per cent
        Real6 Stocks = 0.0L; // per cent of Invested, as the two below
        Real6 Bonds = 0.0L;
        Real6 Cash = 0.0L;
    };
    // The total, the amount-weighted return and the actual split of amounts (one per fund).
    TTotals TotalsOf(const TRealList& amounts) const;

    // How close a set of amounts (one per fund) comes to the caps: the largest amount's share of
    // the portfolio's total, as the fund cap is (per cent, so that money left unplaced does not
    // raise it above the cap), and their mean risk score (AnalysedRiskScore); 0 when nothing is
    // placed.
    struct TCapsReached {
        Real6 LargestShare = 0.0L;
        Real6 AverageRisk = 0.0L;
    };
    TCapsReached CapsReached(const TRealList& amounts) const;

    // Each fund's return (per cent), in fund order.
    std::vector<double> Returns() const;
    // The return of a solution's amounts (one per fund, before the spread), exactly, rounded once
    // (TExactReturn): their mean return, which the spread leaves as it is (the analysis's own
    // Return, summed in six-byte steps, lies within their rounding of it), and their return on the
    // whole total, money not placed earning nothing.
    struct TAmountsReturn {
        Real6 OfPlaced = 0.0L;
        Real6 OnTotal = 0.0L;
        // As the effect of a limit of kind is measured (EffectOnTotal).
        Real6 For(TLimitKind kind) const { return EffectOnTotal(kind) ? OnTotal : OfPlaced; }
    };
    TAmountsReturn ReturnOfAmounts(const TRealList& amounts) const;

private:
    const TPortfolioInfo& portfolio_;
};
