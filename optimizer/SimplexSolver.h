#pragma once
// Two-phase simplex on a tableau of Real6 cells: maximises row 1 subject to M1 less-or-equal,
// M2 greater-or-equal and M3 equality rows, every intermediate rounded to Real6.
#include <cstdint>
#include <vector>

#include "Matrix.h"
#include "Messages.h"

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
    // Pivot leaves out the cells that a zero multiplier or a zero pivot-row cell would leave
    // unchanged; switched off, it updates every cell row by row (the same bits, only slower).
    bool SkipZeros = true;

    // The two input warnings go to messages as plain boxes with an OK button.
    explicit TSimplexSolver(IMessages& messages) : messages_(messages) {}

    void Solve();

    // The entering column among the first count candidates of list, by the values of tableau
    // row mm + 1; the earliest of equal candidates wins. found is false for an empty list.
    struct TColumnChoice {
        bool found = false;
        std::int32_t kp = 0;
        Real6 best;
    };
    TColumnChoice ChooseColumn(int mm, const TIntegers& list, int count, bool byMagnitude) const;
    // The leaving row for entering column kp, 0 when none passes the ratio test.
    int ChooseRow(int kp) const;
    void Pivot(int i1, int k1, int ip, int kp);

private:
    bool CountsFitTableau() const;
    void WarnNegativeRightHandSides();
    // Phase 1; false when it ended the solve (no feasible solution).
    bool FindFeasibleBasis(TIntegers& candidates, int& count, TIntegers& surplusPending);
    void Optimize(const TIntegers& candidates, int count);
    void AfterPhase1Exchange(int ip, int kp, TIntegers& candidates, int& count, TIntegers& surplusPending);
    void NegateColumnForPhase1(int kp);
    void TurnRemainingSurplusRows(const TIntegers& surplusPending);
    void Exchange(int ip, int kp);
    void PivotInOrder(int i1, int k1, int ip, int kp);
    void PivotSkippingZeros(int i1, int k1, int ip, int kp);
    void Warn(const char* text);

    IMessages& messages_;
    std::vector<int> pivotRows_; // rows with a nonzero multiplier, reused from pivot to pivot
};
