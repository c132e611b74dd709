// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two-phase simplex on a tableau of Real6 cells: maximises row 1 subject to M1 less-or-equal,
// M2 greater-or-equal and M3 equality rows, every intermediate rounded to Real6.
#include <cstdint>
#include <span>
#include <vector>

#include "optimizer/Matrix.h"
#include "optimizer/SimplexSteps.h"
#include "portfolio/Messages.h"

class TSimplexSolver {
public:
    // Values of Status after Solve.
    static constexpr std::uint8_t StatusOptimum = 0;
    static constexpr std::uint8_t StatusInfeasible = 1;
    static constexpr std::uint8_t StatusUnbounded = 2;
    // The counts contradict each other or the tableau (M1 + M2 + M3 <> M, a negative count, or
    // fewer than M + 2 rows or N + 1 columns): nothing was solved and both variable lists are empty.
    static constexpr std::uint8_t StatusInconsistent = 3;

    TMatrix Tableau;
    std::int32_t M = 0;
    std::int32_t N = 0;
    std::int32_t RowCount = 0;
    std::int32_t ColCount = 0;
    std::int32_t ConstraintCount = 0;
    std::int32_t VariableCount = 0;
    std::int32_t M1 = 0;
    std::int32_t M2 = 0;
    std::int32_t M3 = 0;
    std::uint8_t Status = 0; // one of the Status constants above
    TIntegers BasicVars;
    TIntegers NonBasicVars;
    // Upper bounds on the variables 1..N, at index k - 1 (infinity: none), each a Real6 value;
    // empty, the solve is the one without bounds. A bound takes no row: a variable that reaches
    // it is measured down from it (complemented: x = bound - x'), so every nonbasic variable is
    // still 0 in the tableau's terms, and the ratio test also stops where a bounded basic variable
    // reaches its bound (ChooseBoundedRow) or the entering one does (its column is complemented
    // without an exchange).
    std::vector<double> UpperBounds;
    // After Solve with bounds: 1 for each variable 1..N (index k - 1) complemented at the end.
    std::vector<std::uint8_t> Complemented;
    // Set by whoever writes the tableau with bounds, for the readers of the answer (the solve
    // itself reads neither). A variable may stand for a quantity less its lower bound: the
    // quantity is the variable plus Shifts[k - 1] (empty: no shifts), and UpperBounds bounds the
    // variable, not the quantity. Each of the writer's constraints went to a constraint row
    // (Row, 1..M) or became the lower or the upper bound of a variable (Row 0, Variable 1..N).
    // Empty: the writer's constraints are the rows 1..M.
    struct TRowPlace {
        std::int32_t Row = 0;
        std::int32_t Variable = 0;
        bool Lower = false;
    };
    std::vector<double> Shifts;
    std::vector<TRowPlace> RowPlaces;
    // Solve works on a form of the tableau that knows its nonzero cells and skips the rest
    // (TSimplexWorkspace). Switched off, it runs ChooseColumn, ChooseRow and Pivot below on Tableau
    // cell by cell: the reference, with the same bits, only slower.
    bool SkipZeros = true;

    // Rounding can leave the phase-1 objective a(M + 2, 1) above Epsilon, where exact arithmetic
    // never has it, while no column gains: such a stalled round goes through the ratio test and
    // may exchange back and forth for ever. The first StalledRoundLimit stalled rounds of a solve
    // go through the ratio test; each later one is taken as the end of phase 1.
    int StalledRoundLimit = 15;
    // What the last Solve counted: its exchanges, both phases together, and its stalled rounds.
    long long Exchanges = 0;
    int StalledRounds = 0;
    // A solve that has made this many exchanges, 100 x (M + N + 2), ends with StatusInfeasible
    // instead of making another.
    long long ExchangeLimit() const { return 100LL * (static_cast<long long>(M) + N + 2); }
    // Rounding can also leave the phase-1 objective a few units of the last place of the amounts
    // below -Epsilon on a program that has a solution, typically where a minimum sits exactly on
    // a class cap. So phase 1 ends with StatusInfeasible only when no column gains and the
    // objective is below minus the larger of Epsilon and four units of the last place of the
    // largest right-hand side (Epsilon when none is above 0), taken once the phase-1 row is
    // filled. A phase 1 that ends feasible with the objective below -Epsilon first sets to 0 the
    // right-hand side of each greater-or-equal row whose artificial variable is still basic and
    // above 0: that variable holds only the rounding remainder.
    // That tolerance, for a program whose largest right-hand side is largest. The limits of an
    // analysis take a basic value of its final tableau that lies within it below 0 as 0, as phase
    // 1 takes such an objective (ReturnLimits.cpp).
    static Extended RoundingTolerance(Extended largest);

    // The two input warnings go to messages as plain boxes with an OK button.
    explicit TSimplexSolver(IMessages& messages) : messages_(messages) {}

    void Solve();

    // After an optimum of a tableau without equality rows: the optimum of the program whose
    // constraints (RowPlaces; constraint row c + 1 without them) have more room by rooms, at the
    // same point, as a relaxation gives them, found from this basis. The reduced costs do not
    // change with right-hand sides and bounds, so a few exchanges do what a whole solve would.
    // The rooms below 0 come first: the tableau moves to where their variables are 0 again
    // (MoveVariable), and dual exchanges bring every basic variable within its bounds (that
    // program's optimum). Its optimum is a point of the relaxed program: of the rooms above 0, a
    // basic variable's simply grows, and each nonbasic variable that grows is brought back to its
    // bound, or into the basis where a basic variable stops it (PushToBound); the exchanges of
    // the second phase follow.
    struct TRoom {
        int Constraint = 0;
        Extended Room = 0.0L;
    };
    void Reoptimize(std::span<const TRoom> rooms);
    // This solver becomes a copy of solved's last solve (its tableau, variables and bounds).
    void CopySolve(const TSimplexSolver& solved);

    // The steps of Solve on Tableau itself, through Get and Put (see ISimplexSteps).
    using TColumnChoice = ::TColumnChoice;
    TColumnChoice ChooseColumn(int mm, const TIntegers& list, int count, bool byMagnitude) const;
    int ChooseRow(int kp) const;
    TRowChoice ChooseBoundedRow(int kp, std::span<const double> upper) const;
    void Pivot(int i1, int k1, int ip, int kp);

    bool HasBounds() const { return !UpperBounds.empty(); }
    bool AnyBoundBelowZero() const;
    // The upper bound of variable v (1..N + M), infinity for none.
    double UpperOf(int v) const;

private:
    // What the ratio test found for an entering column: the leaving row, or a flip of the
    // entering variable to its bound; neither when nothing bounds its rise.
    struct TStep {
        int row = 0;
        bool flip = false;
        bool toUpper = false;
    };
    TStep ChooseStep(const ISimplexSteps& steps, int kp) const;
    // The entering variable of column kp goes to its bound: its column is complemented.
    void Flip(ISimplexSteps& steps, int i1, int kp);
    // The basic variable of row ip is complemented before it leaves at its bound.
    void ComplementBasic(ISimplexSteps& steps, int ip);
    int ChooseRow(int kp, Real6& ratio) const;
    bool CountsFitTableau() const;
    void WarnNegativeRightHandSides();
    void RunPhases(ISimplexSteps& steps);
    // Dual exchanges, each on the row furthest outside its bounds, until every basic variable is
    // within them; false when the program has no solution or the exchange limit is reached.
    bool RestoreFeasibility(ISimplexSteps& steps);
    // rowUpper_ from the basic variables' bounds.
    void RefreshRowUppers();
    // Where the variable of the tableau (1..N + M) is basic and where not (its row, its column).
    struct TVariablePlaces {
        std::vector<int> Column;
        std::vector<int> Row;
    };
    TVariablePlaces PlacesOfVariables() const;
    // Moves a bound's range by the room of one of the writer's constraints; returns the variable
    // of the tableau whose value is that constraint's room (0: none).
    int ApplyRoomToBounds(const TRoom& room);
    // The variable of the tableau (1..N + M) grows by room at the same point: the tableau is moved
    // to where that variable is 0 again.
    void MoveVariable(int v, Extended room, const TVariablePlaces& places);
    // The nonbasic variable of column kp stands room above its bound (0 in the tableau): it goes
    // back down to it, or into the basis where a basic variable reaches a bound first.
    void PushToBound(ISimplexSteps& steps, int kp, Real6 room);
    // Phase 1; false when it ended the solve (no feasible solution).
    bool FindFeasibleBasis(ISimplexSteps& steps, TIntegers& surplusPending);
    Extended InfeasibilityTolerance(const ISimplexSteps& steps) const;
    void ClearRoundingRemainders(ISimplexSteps& steps, const TIntegers& surplusPending);
    void Optimize(ISimplexSteps& steps);
    void AfterPhase1Exchange(ISimplexSteps& steps, int ip, int kp, TIntegers& surplusPending);
    void TurnRemainingSurplusRows(ISimplexSteps& steps, const TIntegers& surplusPending);
    // Counts the exchange about to be made; false, with StatusInfeasible, when the limit is reached.
    bool MayExchange();
    void Exchange(int ip, int kp);
    void Warn(const char* text);

    IMessages& messages_;
    std::vector<double> rowUpper_; // by row 0..M: the upper bound of the row's basic variable
};
