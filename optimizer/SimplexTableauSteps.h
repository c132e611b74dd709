#pragma once
// The reference form of the simplex steps: every cell read and written through Tableau's Get and
// Put, in the order the steps are defined in.
#include "SimplexSolver.h"
#include "SimplexSteps.h"

class TTableauSteps final : public TSimplexSteps {
public:
    explicit TTableauSteps(TSimplexSolver& solver) : solver_(solver) {}

    TColumnChoice ChooseColumn(int mm, const TIntegers& list, int count, bool byMagnitude) const override {
        return solver_.ChooseColumn(mm, list, count, byMagnitude);
    }
    int ChooseRow(int kp) const override { return solver_.ChooseRow(kp); }
    void Pivot(int i1, int k1, int ip, int kp) override { solver_.Pivot(i1, k1, ip, kp); }
    void FillPhaseOneRow() override;
    Extended PhaseOneObjective() const override { return solver_.Tableau.Get(solver_.M + 2, 1); }
    void TurnColumn(int kp) override;
    void TurnRow(int i) override;

private:
    TSimplexSolver& solver_;
};
