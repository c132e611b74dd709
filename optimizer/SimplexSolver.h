#pragma once
// Two-phase simplex on a tableau of Real6 cells: maximises row 1 subject to M1 less-or-equal,
// M2 greater-or-equal and M3 equality rows, every intermediate rounded to Real6.
#include <cstdint>

#include "Matrix.h"
#include "Messages.h"

class TSimplexSolver {
public:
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
    std::uint8_t Status = 0; // 0 optimum, 1 no feasible solution, 2 unbounded
    TIntegers BasicVars;
    TIntegers NonBasicVars;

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
    IMessages& messages_;
};
