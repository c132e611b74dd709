// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reference form of the simplex steps: every cell read and written through Tableau's Get and
// Put, in the order the steps are defined in.
#include "optimizer/SimplexSolver.h"
#include "optimizer/SimplexSteps.h"

class TTableauSteps final : public ISimplexSteps {
public:
    // The candidate list L1 holds 1..N.
    explicit TTableauSteps(TSimplexSolver& solver);

    TColumnChoice ChooseColumn(int mm, bool byMagnitude) const override {
        return solver_.ChooseColumn(mm, candidates_, count_, byMagnitude);
    }
    void DropCandidate(int kp) override;
    int ChooseRow(int kp) const override { return solver_.ChooseRow(kp); }
    TRowChoice ChooseBoundedRow(int kp, std::span<const double> upper) const override {
        return solver_.ChooseBoundedRow(kp, upper);
    }
    int ChooseDualColumn(int ip) const override;
    void Pivot(int i1, int k1, int ip, int kp) override { solver_.Pivot(i1, k1, ip, kp); }
    void FillPhaseOneRow() override;
    Extended PhaseOneObjective() const override { return solver_.Tableau.Get(solver_.M + 2, 1); }
    void TurnColumn(int kp) override;
    void TurnRow(int i) override;
    void ComplementColumn(int i1, int kp, Real6 upper) override;
    void ComplementRow(int i, Real6 upper) override;
    Real6 RightHandSide(int i) const override { return solver_.Tableau.Get(i + 1, 1); }
    void ClearRightHandSide(int i) override { solver_.Tableau.Put(i + 1, 1, 0.0L); }
    void SetRightHandSide(int i, Real6 value) override { solver_.Tableau.Put(i + 1, 1, value); }

private:
    TSimplexSolver& solver_;
    TIntegers candidates_;
    int count_ = 0; // the first count_ entries of candidates_ are the candidates
};
