// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/SimplexSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "optimizer/SimplexTableauSteps.h"
#include "optimizer/SimplexWorkspace.h"

// Indexes below are one-based as in the tableau layout: constraint i sits in row i + 1, variable
// column k in column k + 1, the phase-1 objective in row M + 2.

namespace {

// Runs run on the working form of the tableau that solver's SkipZeros chooses.
template <typename Run>
void OnSteps(TSimplexSolver& solver, Run&& run) {
    if (solver.SkipZeros) {
        TSimplexWorkspace steps(solver.Tableau, solver.M, solver.N, solver.M1);
        run(steps);
    } else {
        TTableauSteps steps(solver);
        run(steps);
    }
}

} // namespace

void TSimplexSolver::Warn(const char* text) { messages_.Show(TMsgKind::Plain, text, TMsgButtons::OK, NoHelpTopic); }

bool TSimplexSolver::CountsFitTableau() const {
    if (M < 0 || N < 0 || M1 < 0 || M2 < 0 || M3 < 0) {
        return false;
    }
    if (static_cast<long long>(M1) + M2 + M3 != M) {
        return false;
    }
    if (Tableau.ColumnListCount() < static_cast<long long>(N) + 1) {
        return false;
    }
    if (HasBounds() && UpperBounds.size() != std::size_t(N)) {
        return false;
    }
    for (int c = 0; c <= N; ++c) {
        if (Tableau.ColumnList(c).Count() < static_cast<long long>(M) + 2) {
            return false;
        }
    }
    return true;
}

// Warns once for each constraint row, present in the tableau, whose right-hand side is below 0.
void TSimplexSolver::WarnNegativeRightHandSides() {
    long long present = Tableau.ColumnListCount() == 0 ? 0 : Tableau.ColumnList(0).Count() - 1;
    long long rows = std::min<long long>(M, present);
    for (int i = 1; i <= rows; ++i) {
        if (!(Tableau.Get(i + 1, 1) >= 0)) {
            Warn("some of the tableau values are negative");
        }
    }
}

void TSimplexSolver::Solve() {
    Exchanges = 0;
    StalledRounds = 0;
    if (static_cast<long long>(M1) + M2 + M3 != M) {
        Warn("Number of rows <> number of constraints");
    }
    if (!CountsFitTableau()) {
        WarnNegativeRightHandSides();
        NonBasicVars.Resize(0);
        BasicVars.Resize(0);
        Status = StatusInconsistent;
        return;
    }
    WarnNegativeRightHandSides();
    OnSteps(*this, [this](ISimplexSteps& steps) { RunPhases(steps); });
}

// A variable whose upper bound lies below 0 has no value at all.
bool TSimplexSolver::AnyBoundBelowZero() const {
    return std::any_of(UpperBounds.begin(), UpperBounds.end(), [](double bound) { return bound < 0.0; });
}

double TSimplexSolver::UpperOf(int v) const {
    return HasBounds() && v >= 1 && v <= N ? UpperBounds[std::size_t(v - 1)] : std::numeric_limits<double>::infinity();
}

void TSimplexSolver::RunPhases(ISimplexSteps& steps) {
    Complemented.assign(HasBounds() ? std::size_t(N) : 0, 0);
    rowUpper_.assign(HasBounds() ? std::size_t(M) + 1 : 0, std::numeric_limits<double>::infinity());
    NonBasicVars.Resize(N);
    for (int k = 1; k <= N; ++k) {
        NonBasicVars.Put(k, k);
    }
    BasicVars.Resize(M);
    for (int i = 1; i <= M; ++i) {
        BasicVars.Put(i, N + i);
    }
    // Entry j stays 1 while the variable of greater-or-equal row M1 + j has not left the basis.
    TIntegers surplusPending;
    surplusPending.Resize(M2);
    for (int j = 1; j <= M2; ++j) {
        surplusPending.Put(j, 1);
    }

    if (AnyBoundBelowZero()) {
        Status = StatusInfeasible;
        return;
    }
    if (M2 + M3 > 0 && !FindFeasibleBasis(steps, surplusPending)) {
        return;
    }
    Optimize(steps);
}

Extended TSimplexSolver::InfeasibilityTolerance(const ISimplexSteps& steps) const {
    Extended largest = 0.0L;
    for (int i = 1; i <= M; ++i) {
        largest = std::max(largest, Extended(steps.RightHandSide(i)));
    }
    return RoundingTolerance(largest);
}

// Epsilon, or four units of the last place of largest where that is more.
Extended TSimplexSolver::RoundingTolerance(Extended largest) {
    if (!(largest > 0.0L)) {
        return Epsilon;
    }
    int exponent = 0;
    std::frexp(largest, &exponent); // largest lies in [2^(exponent - 1), 2^exponent)
    return std::max(Extended(Epsilon), std::ldexp(4.0L, exponent - Real6::SignificantBits));
}

// A minimum row whose artificial variable never left the basis holds only what rounding left of
// its right-hand side once the phase-1 objective is within the tolerance.
void TSimplexSolver::ClearRoundingRemainders(ISimplexSteps& steps, const TIntegers& surplusPending) {
    for (int i = M1 + 1; i <= M1 + M2; ++i) {
        if (surplusPending.Get(i - M1) == 1 && steps.RightHandSide(i) > 0) {
            steps.ClearRightHandSide(i);
        }
    }
}

bool TSimplexSolver::FindFeasibleBasis(ISimplexSteps& steps, TIntegers& surplusPending) {
    steps.FillPhaseOneRow();
    const Extended tolerance = InfeasibilityTolerance(steps);
    for (;;) {
        TColumnChoice choice = steps.ChooseColumn(M + 1, false);
        bool noGain = !choice.found || choice.best <= Epsilon;
        Extended artificialSum = steps.PhaseOneObjective();
        int ip = 0;
        int kp = choice.kp;
        if (noGain && artificialSum < -tolerance) {
            Status = StatusInfeasible;
            return false;
        }
        bool stalled = noGain && artificialSum > Epsilon;
        if (stalled) {
            ++StalledRounds;
        }
        if (noGain && (!stalled || StalledRounds > StalledRoundLimit)) {
            // Feasible, or stalled past the limit, where only rounding keeps the objective above
            // Epsilon: drive out equality artificials still basic at zero, then leave phase 1.
            if (artificialSum < -Epsilon) {
                ClearRoundingRemainders(steps, surplusPending);
            }
            for (ip = M1 + M2 + 1; ip <= M; ++ip) {
                if (BasicVars.Get(ip) == ip + N) {
                    TColumnChoice any = steps.ChooseColumn(ip, true);
                    if (any.found && any.best > 0) {
                        kp = any.kp;
                        break;
                    }
                }
            }
            if (ip > M) {
                TurnRemainingSurplusRows(steps, surplusPending);
                return true;
            }
        } else {
            // Without any candidate column there is nothing that could lower the artificial sum.
            const TStep step = choice.found ? ChooseStep(steps, kp) : TStep{};
            if (step.flip) {
                if (!MayExchange()) {
                    return false;
                }
                Flip(steps, M + 1, kp);
                continue;
            }
            ip = step.row;
            if (ip == 0) {
                Status = StatusInfeasible;
                return false;
            }
            if (step.toUpper) {
                ComplementBasic(steps, ip);
            }
        }
        if (!MayExchange()) {
            return false;
        }
        steps.Pivot(M + 1, N, ip, kp);
        AfterPhase1Exchange(steps, ip, kp, surplusPending);
        Exchange(ip, kp);
    }
}

// Greater-or-equal rows whose variable never left the basis get their signs back.
void TSimplexSolver::TurnRemainingSurplusRows(ISimplexSteps& steps, const TIntegers& surplusPending) {
    for (int i = M1 + 1; i <= M1 + M2; ++i) {
        if (surplusPending.Get(i - M1) == 1) {
            steps.TurnRow(i);
        }
    }
}

// An artificial variable that leaves is never wanted back; a greater-or-equal row's variable
// comes back as the row's surplus, with its column turned round.
void TSimplexSolver::AfterPhase1Exchange(ISimplexSteps& steps, int ip, int kp, TIntegers& surplusPending) {
    int leaving = BasicVars.Get(ip);
    if (leaving >= N + M1 + M2 + 1) {
        steps.DropCandidate(kp);
        steps.TurnColumn(kp);
    } else if (leaving >= N + M1 + 1 && surplusPending.Get(leaving - M1 - N) != 0) {
        surplusPending.Put(leaving - M1 - N, 0);
        steps.TurnColumn(kp);
    }
}

void TSimplexSolver::Optimize(ISimplexSteps& steps) {
    for (;;) {
        TColumnChoice choice = steps.ChooseColumn(0, false);
        if (!choice.found || choice.best <= 0) {
            Status = StatusOptimum;
            return;
        }
        const TStep step = ChooseStep(steps, choice.kp);
        if (step.row == 0 && !step.flip) {
            Status = StatusUnbounded;
            return;
        }
        if (!MayExchange()) {
            return;
        }
        if (step.flip) {
            Flip(steps, M, choice.kp);
            continue;
        }
        const int ip = step.row;
        if (step.toUpper) {
            ComplementBasic(steps, ip);
        }
        steps.Pivot(M, N, ip, choice.kp);
        Exchange(ip, choice.kp);
    }
}

bool TSimplexSolver::MayExchange() {
    if (Exchanges >= ExchangeLimit()) {
        Status = StatusInfeasible;
        return false;
    }
    ++Exchanges;
    return true;
}

// A tie between the entering variable's own bound and a row goes to the bound: no exchange.
TSimplexSolver::TStep TSimplexSolver::ChooseStep(const ISimplexSteps& steps, int kp) const {
    if (!HasBounds()) {
        return {.row = steps.ChooseRow(kp)};
    }
    const TRowChoice choice = steps.ChooseBoundedRow(kp, rowUpper_);
    const double own = UpperOf(NonBasicVars.Get(kp));
    if (!std::isinf(own) && (choice.row == 0 || own <= choice.ratio.AsDouble())) {
        return {.flip = true};
    }
    return {.row = choice.row, .toUpper = choice.toUpper};
}

void TSimplexSolver::Flip(ISimplexSteps& steps, int i1, int kp) {
    const int v = NonBasicVars.Get(kp);
    steps.ComplementColumn(i1, kp, Real6(Extended(UpperOf(v))));
    Complemented[std::size_t(v - 1)] ^= 1;
}

void TSimplexSolver::ComplementBasic(ISimplexSteps& steps, int ip) {
    const int v = BasicVars.Get(ip);
    steps.ComplementRow(ip, Real6(Extended(UpperOf(v))));
    Complemented[std::size_t(v - 1)] ^= 1;
}

void TSimplexSolver::Exchange(int ip, int kp) {
    std::int32_t entering = NonBasicVars.Get(kp);
    NonBasicVars.Put(kp, BasicVars.Get(ip));
    BasicVars.Put(ip, entering);
    if (HasBounds()) {
        rowUpper_[std::size_t(ip)] = UpperOf(entering);
    }
}

TSimplexSolver::TVariablePlaces TSimplexSolver::PlacesOfVariables() const {
    TVariablePlaces places;
    places.Column.assign(std::size_t(N) + std::size_t(M) + 1, 0);
    places.Row.assign(places.Column.size(), 0);
    for (int k = 1; k <= N; ++k) {
        places.Column.at(std::size_t(NonBasicVars.Get(k))) = k;
    }
    for (int i = 1; i <= M; ++i) {
        places.Row.at(std::size_t(BasicVars.Get(i))) = i;
    }
    return places;
}

// A bound's range moves by the room. Its room is the variable of the tableau where the variable is
// measured from that bound: the lower one unless complemented; 0 when it is no variable of the
// tableau.
int TSimplexSolver::ApplyRoomToBounds(const TRoom& room) {
    const TRowPlace place =
        RowPlaces.empty() ? TRowPlace{.Row = room.Constraint + 1} : RowPlaces.at(std::size_t(room.Constraint));
    if (place.Row > 0) {
        return N + place.Row;
    }
    const std::size_t k = std::size_t(place.Variable - 1);
    UpperBounds.at(k) = Real6(Extended(UpperBounds[k]) + room.Room).AsDouble();
    if (place.Lower) {
        Shifts.at(k) = Real6(Extended(Shifts[k]) - room.Room).AsDouble();
    }
    return place.Lower == (Complemented.at(k) == 0) ? place.Variable : 0;
}

// A basic variable is simply larger; a nonbasic one is 0 again where, in the old terms, it is
// -room, so every row moves by -room times its cell, the objective's too.
void TSimplexSolver::MoveVariable(int v, Extended room, const TVariablePlaces& places) {
    TMatrixColumn& rightHandSides = Tableau.ColumnList(0);
    if (const int i = places.Row.at(std::size_t(v)); i > 0) {
        rightHandSides.Store(i, Extended(rightHandSides.Value(i)) + room);
        return;
    }
    for (const TMatrixCell& cell : Tableau.ColumnList(places.Column.at(std::size_t(v))).Cells()) {
        if (cell.Row <= M) {
            rightHandSides.Store(cell.Row, Extended(rightHandSides.Value(cell.Row)) - room * Extended(cell.Value));
        }
    }
}

// Tightening first, then widening: the rooms below 0 move the tableau (before the workspace takes
// it) and dual exchanges make that program's optimum; it is a point of the fully relaxed program,
// which the rooms above 0 then widen.
void TSimplexSolver::Reoptimize(std::span<const TRoom> rooms) {
    Exchanges = 0;
    StalledRounds = 0;
    const TVariablePlaces before = PlacesOfVariables();
    bool tightens = false;
    for (const TRoom& room : rooms) {
        if (room.Room < 0.0L) {
            tightens = true;
            if (const int v = ApplyRoomToBounds(room); v != 0) {
                MoveVariable(v, room.Room, before);
            }
        }
    }
    auto run = [&](ISimplexSteps& steps) {
        RefreshRowUppers();
        if (AnyBoundBelowZero()) {
            Status = StatusInfeasible;
            return;
        }
        if (tightens && !RestoreFeasibility(steps)) {
            return;
        }
        const TVariablePlaces places = PlacesOfVariables();
        std::vector<std::pair<int, Real6>> pushes; // column, room
        for (const TRoom& room : rooms) {
            const int v = room.Room > 0.0L ? ApplyRoomToBounds(room) : 0;
            if (v == 0) {
                continue;
            }
            if (const int i = places.Row.at(std::size_t(v)); i > 0) {
                steps.SetRightHandSide(i, Extended(steps.RightHandSide(i)) + room.Room);
            } else {
                pushes.emplace_back(places.Column.at(std::size_t(v)), Real6(room.Room));
            }
        }
        RefreshRowUppers();
        std::sort(pushes.begin(), pushes.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [kp, room] : pushes) {
            if (!MayExchange()) {
                return;
            }
            PushToBound(steps, kp, room);
        }
        Optimize(steps);
    };
    OnSteps(*this, run);
}

void TSimplexSolver::RefreshRowUppers() {
    rowUpper_.assign(std::size_t(M) + 1, std::numeric_limits<double>::infinity());
    for (int i = 1; i <= M; ++i) {
        rowUpper_[std::size_t(i)] = UpperOf(BasicVars.Get(i));
    }
}

// The column is turned round (w = -x, rising from 0 as x falls back), then w rises by room at most:
// all the way, and the column measured from room (room - w = x + room, the variable as the relaxed
// program has it) is 0 again; or as far as a basic variable allows, w entering the basis, where
// its row is measured from room likewise. Which variables are complemented does not change.
void TSimplexSolver::PushToBound(ISimplexSteps& steps, int kp, Real6 room) {
    steps.ComplementColumn(M, kp, 0.0L);
    const TRowChoice choice = steps.ChooseBoundedRow(kp, rowUpper_); // rowUpper_ is set for every row
    if (choice.row == 0 || !(choice.ratio.AsDouble() < room.AsDouble())) {
        steps.ComplementColumn(M, kp, room);
        return;
    }
    if (choice.toUpper) {
        ComplementBasic(steps, choice.row);
    }
    steps.Pivot(M, N, choice.row, kp);
    Exchange(choice.row, kp);
    steps.ComplementRow(choice.row, room);
}

bool TSimplexSolver::RestoreFeasibility(ISimplexSteps& steps) {
    const Extended tolerance = InfeasibilityTolerance(steps);
    for (;;) {
        int ip = 0;
        bool above = false;
        Extended worst = tolerance;
        for (int i = 1; i <= M; ++i) {
            const Extended b = steps.RightHandSide(i);
            if (-b > worst) {
                ip = i;
                worst = -b;
                above = false;
            }
            if (b - rowUpper_[std::size_t(i)] > worst) {
                ip = i;
                worst = b - rowUpper_[std::size_t(i)];
                above = true;
            }
        }
        if (ip == 0) {
            return true;
        }
        if (!MayExchange()) {
            return false;
        }
        if (above) {
            ComplementBasic(steps, ip);
        }
        const int kp = steps.ChooseDualColumn(ip);
        if (kp == 0) {
            Status = StatusInfeasible;
            return false;
        }
        steps.Pivot(M, N, ip, kp);
        Exchange(ip, kp);
    }
}

void TSimplexSolver::CopySolve(const TSimplexSolver& solved) {
    Tableau = solved.Tableau;
    M = solved.M;
    N = solved.N;
    RowCount = solved.RowCount;
    ColCount = solved.ColCount;
    ConstraintCount = solved.ConstraintCount;
    VariableCount = solved.VariableCount;
    M1 = solved.M1;
    M2 = solved.M2;
    M3 = solved.M3;
    Status = solved.Status;
    BasicVars = solved.BasicVars;
    NonBasicVars = solved.NonBasicVars;
    UpperBounds = solved.UpperBounds;
    Complemented = solved.Complemented;
    Shifts = solved.Shifts;
    RowPlaces = solved.RowPlaces;
    SkipZeros = solved.SkipZeros;
}
