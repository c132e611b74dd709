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
// of the total), with a cap on one fund's share each fund's amount at most that share of the
// total, with a cap on the average risk one row for the amounts' mean score, then each fund's
// minimum (at least; 0 for a fund without one). Each kind is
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
//      value as the investor knows it, and its step on the portfolio. A step that edits only its
//      own fund says so (SubjectIsFund): the return limits then compare only that fund's rows.
//      A step that changes right-hand sides only is read by the return limits from the final
//      tableau by the rows' changed right-hand sides; a step that changes coefficients says so
//      (StepChangesCoefficients), and its relaxed program is analysed afresh. Rows that together
//      make one limit of the portfolio, as the fund cap's one row per fund, say so (OneLimit).
//   3. Add its texts to the table of texts in ui/logic/LimitTexts.cpp.
//   4. Run tests/optimizer: ReturnLimitsTest holds every limit's effect to GLPK's exact optimum
//      of the same program (tests/support/GlpkProgram.h reads the same value), so the new kind
//      is checked as soon as generated portfolios have it.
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
inline constexpr Extended CapStep = 1.0L;     // percentage points
inline constexpr Extended MinimumStep = 1.0L; // dollars
inline constexpr int TotalStep = 1000;        // dollars
inline constexpr int FundCapStep = 1;         // percentage points of the cap on one fund's share
inline constexpr int RiskCapStepTenths = 1;   // tenths of a score: the average risk cap 0.1 higher

// The goal shares with class k's share CapStep higher and the other two giving it up in proportion
// to their size, zero shares (given as exactly 0 or as Epsilon) as the analysis takes them:
// Epsilon. None when the other two hold less than CapStep together.
std::optional<TAssetInfo> GoalWithCapRaised(const TAssetInfo& goal, int k);

class TAllocationModel {
public:
    static constexpr int ClassCount = 3; // stocks, bonds, cash

    // portfolio is the optimizer's: selected funds only, zero goal shares as Epsilon. It must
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
    //   - a minimum one dollar lower; a minimum under $1 is switched off, and a minimum of $0 asks
    //     for nothing beyond what every amount already is, so it has no step;
    //   - the total $1,000 higher (the amount still to invest grows);
    //   - the cap on one fund's share a point higher, and the cap on the average risk 0.1 higher,
    //     neither beyond the top of its range.
    static bool Relax(TPortfolioInfo& portfolio, TLimitKind kind, int subject);
    // The step of a limit of this kind edits its subject fund alone, hence only that fund's rows.
    static bool SubjectIsFund(TLimitKind kind);
    // The rows of this kind make one limit of the portfolio (subject 0), which binds when any of
    // them binds: the cap on one fund's share.
    static bool IsOneLimit(TLimitKind kind);
    // The step of this kind changes coefficients of its rows rather than right-hand sides: the
    // cap on the average risk.
    static bool StepChangesCoefficients(TLimitKind kind);

    // The most one fund may hold under a cap of maxFundShare whole per cent of total.
    static Real6 FundCapAmount(int maxFundShare, Extended total);
    // A fund's risk score as the cap on the average takes it: a fund without one counts as the
    // riskiest (the analysis refuses such a fund beforehand; see TPortfolioInfo::CheckCaps).
    static int AnalysedRiskScore(const TFundInfo& fund);

    // The right-hand sides of the class rows for a goal and a total.
    static std::array<Real6, ClassCount> ClassRightHandSides(const TAssetInfo& goal, Extended total);

    // Money that the amounts leave unplaced of total goes to every placed fund in proportion to
    // its amount; amounts above the total stay as they are.
    static void SpreadRemainder(TRealList& amounts, Extended total);
    // The same for the model's portfolio and total, within its cap on one fund's share: in
    // proportion as far as no placed fund goes above the cap, then what is left to every fund
    // below the cap in proportion to the room it has (with a cap on the average risk, only to
    // funds whose score is at most that cap). Money for which no fund has room stays unplaced.
    void SpreadRemainder(TRealList& amounts) const;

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
    // their total (per cent) and their mean risk score (AnalysedRiskScore); 0 when nothing is
    // placed.
    struct TCapsReached {
        Real6 LargestShare = 0.0L;
        Real6 AverageRisk = 0.0L;
    };
    TCapsReached CapsReached(const TRealList& amounts) const;

    // Each fund's return (per cent), in fund order.
    std::vector<double> Returns() const;
    // The return of a solution's amounts (one per fund, before the spread): their mean return,
    // exactly, rounded once (TExactReturn). The spread leaves it as it is; the analysis's own
    // Return, summed in six-byte steps, lies within their rounding of it.
    Real6 ReturnOfAmounts(const TRealList& amounts) const;

private:
    const TPortfolioInfo& portfolio_;
};
