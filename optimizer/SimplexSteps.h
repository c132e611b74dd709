// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps that the two simplex phases are made of, on one form of the tableau. Indexes are
// one-based as in the tableau layout: constraint i sits in row i + 1, variable k in column k + 1,
// the phase-1 objective in row M + 2.
#include <cstdint>
#include <span>

#include "optimizer/Matrix.h"
#include "portfolio/Real6.h"

// The entering column among the candidates, and the cell value that won. found is false for an
// empty candidate list.
struct TColumnChoice {
    bool found = false;
    std::int32_t kp = 0;
    Real6 best;
};

// The leaving row of a ratio test with upper bounds, with its ratio; row 0 when no row passes.
struct TRowChoice {
    std::int32_t row = 0;
    Real6 ratio;
    bool toUpper = false; // the row's basic variable reaches its upper bound, not 0
};

class ISimplexSteps {
public:
    virtual ~ISimplexSteps() = default;

    // The earliest of the largest values (or magnitudes) of row mm + 1 among the candidate
    // columns, which start as 1..N.
    virtual TColumnChoice ChooseColumn(int mm, bool byMagnitude) const = 0;
    // Column kp is no longer a candidate.
    virtual void DropCandidate(int kp) = 0;
    // The leaving row for entering column kp, 0 when no row passes the ratio test.
    virtual int ChooseRow(int kp) const = 0;
    // The ratio test for entering column kp where basic variables may have upper bounds: upper[i]
    // bounds the basic variable of row i (1..M; infinity for none). A row whose basic variable
    // falls (cell below -Epsilon) leaves at -b / cell as ChooseRow decides, one whose bounded
    // basic variable rises (cell above Epsilon) at (upper - b) / cell, the earliest of the
    // smallest; a falling row wins a tie with a rising one.
    virtual TRowChoice ChooseBoundedRow(int kp, std::span<const double> upper) const = 0;
    // The entering column of a dual exchange on row ip, whose basic variable lies below 0: among
    // the candidate columns whose cell in row ip is above Epsilon, the earliest of those whose
    // objective cell divided by the row's cell is the largest (closest to 0); 0 when none.
    virtual int ChooseDualColumn(int ip) const = 0;
    // The exchange around cell (ip + 1, kp + 1) over rows 1..i1 + 1 and columns 1..k1 + 1.
    virtual void Pivot(int i1, int k1, int ip, int kp) = 0;
    // Row M + 2 := minus the sum of the greater-or-equal and equality rows, column by column.
    virtual void FillPhaseOneRow() = 0;
    // a(M + 2, 1), the phase-1 objective.
    virtual Extended PhaseOneObjective() const = 0;
    // a(M + 2, kp + 1) gains 1, then the whole column kp + 1 changes sign.
    virtual void TurnColumn(int kp) = 0;
    // Constraint row i changes sign in every column.
    virtual void TurnRow(int i) = 0;
    // The variable of column kp is measured down from its upper bound (x becomes upper - x) over
    // rows 1..i1 + 1: each right-hand side gains the cell times upper, then the cell changes sign.
    virtual void ComplementColumn(int i1, int kp, Real6 upper) = 0;
    // The basic variable of constraint row i is measured down from its upper bound: a(i + 1, 1)
    // := upper - a(i + 1, 1), and every other cell of the row changes sign.
    virtual void ComplementRow(int i, Real6 upper) = 0;
    // a(i + 1, 1), the right-hand side of constraint row i.
    virtual Real6 RightHandSide(int i) const = 0;
    // a(i + 1, 1) := 0.
    virtual void ClearRightHandSide(int i) = 0;
    // a(i + 1, 1) := value.
    virtual void SetRightHandSide(int i, Real6 value) = 0;
};
