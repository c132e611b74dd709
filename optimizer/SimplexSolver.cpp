#include "SimplexSolver.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Indexes below are one-based as in the tableau layout: constraint i sits in row i + 1, variable
// column k in column k + 1, the phase-1 objective in row M + 2.

void TSimplexSolver::Warn(const char* text) { messages_.Show(TMsgKind::Plain, text, TMsgButtons::OK, NoHelpTopic); }

bool TSimplexSolver::CountsFitTableau() const {
    if (M < 0 || N < 0 || M1 < 0 || M2 < 0 || M3 < 0) {
        return false;
    }
    if (static_cast<long long>(M1) + M2 + M3 != M) {
        return false;
    }
    if (std::ssize(Tableau.Columns) < static_cast<long long>(N) + 1) {
        return false;
    }
    return std::all_of(Tableau.Columns.begin(), Tableau.Columns.begin() + N + 1,
                       [this](const TRealList& column) { return column.Count() >= static_cast<long long>(M) + 2; });
}

// Warns once for each constraint row, present in the tableau, whose right-hand side is below 0.
void TSimplexSolver::WarnNegativeRightHandSides() {
    long long present = Tableau.Columns.empty() ? 0 : Tableau.Columns.front().Count() - 1;
    long long rows = std::min<long long>(M, present);
    for (int i = 1; i <= rows; ++i) {
        if (!(Tableau.Get(i + 1, 1) >= 0)) {
            Warn("some of the tableau values are negative");
        }
    }
}

void TSimplexSolver::Solve() {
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

    TIntegers candidates;
    candidates.Resize(N);
    NonBasicVars.Resize(N);
    int count = N;
    for (int k = 1; k <= N; ++k) {
        candidates.Put(k, k);
        NonBasicVars.Put(k, k);
    }
    BasicVars.Resize(M);
    WarnNegativeRightHandSides();
    for (int i = 1; i <= M; ++i) {
        BasicVars.Put(i, N + i);
    }
    // Entry j stays 1 while the variable of greater-or-equal row M1 + j has not left the basis.
    TIntegers surplusPending;
    surplusPending.Resize(M2);
    for (int j = 1; j <= M2; ++j) {
        surplusPending.Put(j, 1);
    }

    if (M2 + M3 > 0 && !FindFeasibleBasis(candidates, count, surplusPending)) {
        return;
    }
    Optimize(candidates, count);
}

bool TSimplexSolver::FindFeasibleBasis(TIntegers& candidates, int& count, TIntegers& surplusPending) {
    for (int k = 1; k <= N + 1; ++k) {
        Real6 s = 0.0L;
        for (int i = M1 + 1; i <= M; ++i) {
            s = s + Tableau.Get(i + 1, k);
        }
        Tableau.Put(M + 2, k, -s);
    }
    for (;;) {
        TColumnChoice choice = ChooseColumn(M + 1, candidates, count, false);
        bool noGain = !choice.found || choice.best <= Epsilon;
        Extended artificialSum = Tableau.Get(M + 2, 1);
        int ip = 0;
        int kp = choice.kp;
        if (noGain && artificialSum < -Epsilon) {
            Status = StatusInfeasible;
            return false;
        }
        if (noGain && artificialSum <= Epsilon) {
            // Feasible: drive out equality artificials still basic at zero, then leave phase 1.
            for (ip = M1 + M2 + 1; ip <= M; ++ip) {
                if (BasicVars.Get(ip) == ip + N) {
                    TColumnChoice any = ChooseColumn(ip, candidates, count, true);
                    if (any.found && any.best > 0) {
                        kp = any.kp;
                        break;
                    }
                }
            }
            if (ip > M) {
                TurnRemainingSurplusRows(surplusPending);
                return true;
            }
        } else {
            // Without any candidate column there is nothing that could lower the artificial sum.
            ip = choice.found ? ChooseRow(kp) : 0;
            if (ip == 0) {
                Status = StatusInfeasible;
                return false;
            }
        }
        Pivot(M + 1, N, ip, kp);
        AfterPhase1Exchange(ip, kp, candidates, count, surplusPending);
        Exchange(ip, kp);
    }
}

// Greater-or-equal rows whose variable never left the basis get their signs back.
void TSimplexSolver::TurnRemainingSurplusRows(const TIntegers& surplusPending) {
    for (int i = M1 + 1; i <= M1 + M2; ++i) {
        if (surplusPending.Get(i - M1) == 1) {
            for (int c = 1; c <= N + 1; ++c) {
                Tableau.Put(i + 1, c, -Tableau.Get(i + 1, c));
            }
        }
    }
}

// An artificial variable that leaves is never wanted back; a greater-or-equal row's variable
// comes back as the row's surplus, with its column turned round.
void TSimplexSolver::AfterPhase1Exchange(int ip, int kp, TIntegers& candidates, int& count,
                                         TIntegers& surplusPending) {
    int leaving = BasicVars.Get(ip);
    if (leaving >= N + M1 + M2 + 1) {
        int j = 1;
        while (j <= count && candidates.Get(j) != kp) {
            ++j;
        }
        if (j <= count) {
            --count;
            for (; j <= count; ++j) {
                candidates.Put(j, candidates.Get(j + 1));
            }
        }
        NegateColumnForPhase1(kp);
    } else if (leaving >= N + M1 + 1 && surplusPending.Get(leaving - M1 - N) != 0) {
        surplusPending.Put(leaving - M1 - N, 0);
        NegateColumnForPhase1(kp);
    }
}

void TSimplexSolver::NegateColumnForPhase1(int kp) {
    Tableau.Put(M + 2, kp + 1, Tableau.Get(M + 2, kp + 1) + 1.0L);
    for (int r = 1; r <= M + 2; ++r) {
        Tableau.Put(r, kp + 1, -Tableau.Get(r, kp + 1));
    }
}

void TSimplexSolver::Optimize(const TIntegers& candidates, int count) {
    for (;;) {
        TColumnChoice choice = ChooseColumn(0, candidates, count, false);
        if (!choice.found || choice.best <= 0) {
            Status = StatusOptimum;
            return;
        }
        int ip = ChooseRow(choice.kp);
        if (ip == 0) {
            Status = StatusUnbounded;
            return;
        }
        Pivot(M, N, ip, choice.kp);
        Exchange(ip, choice.kp);
    }
}

void TSimplexSolver::Exchange(int ip, int kp) {
    std::int32_t entering = NonBasicVars.Get(kp);
    NonBasicVars.Put(kp, BasicVars.Get(ip));
    BasicVars.Put(ip, entering);
}

TSimplexSolver::TColumnChoice TSimplexSolver::ChooseColumn(int mm, const TIntegers& list, int count,
                                                           bool byMagnitude) const {
    TColumnChoice choice;
    if (count < 1) {
        return choice;
    }
    choice.found = true;
    choice.kp = list.Get(1);
    choice.best = Tableau.Get(mm + 1, choice.kp + 1);
    for (int j = 2; j <= count; ++j) {
        std::int32_t k = list.Get(j);
        Extended v = Tableau.Get(mm + 1, k + 1);
        Real6 d = byMagnitude ? std::fabs(v) - std::fabs(Extended(choice.best)) : v - choice.best;
        if (d > 0) {
            choice.best = v;
            choice.kp = k;
        }
    }
    return choice;
}

int TSimplexSolver::ChooseRow(int kp) const {
    int ip = 0;
    Real6 qp = 0.0L;
    Real6 q0 = 0.0L;
    int i = 1;
    while (i <= M && !(Tableau.Get(i + 1, kp + 1) < -Epsilon)) {
        ++i;
    }
    if (i > M) {
        return ip;
    }
    Real6 q1 = -Tableau.Get(i + 1, 1) / Tableau.Get(i + 1, kp + 1);
    ip = i;
    for (int r = i + 1; r <= M; ++r) {
        Extended pivotCell = Tableau.Get(r + 1, kp + 1);
        if (!(pivotCell < -Epsilon)) {
            continue;
        }
        Real6 q = -Tableau.Get(r + 1, 1) / pivotCell;
        if (q < q1) {
            ip = r;
            q1 = q;
        } else if (q == q1) {
            // A tie: the row whose ratios, column by column, first come out lower leaves.
            for (int k = 1; k <= N; ++k) {
                qp = -Tableau.Get(ip + 1, k + 1) / Tableau.Get(ip + 1, kp + 1);
                q0 = -Tableau.Get(r + 1, k + 1) / pivotCell;
                if (q0 != qp) {
                    break;
                }
            }
            if (q0 < qp) {
                ip = r;
            }
        }
    }
    return ip;
}
