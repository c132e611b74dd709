// SPDX-License-Identifier: GPL-3.0-or-later
// Solving allocation-shaped programs: three less-or-equal asset-class rows and one
// greater-or-equal minimum row per fund, as the optimizer builds them.
#include <benchmark/benchmark.h>

#include "RecordingMessages.h"
#include "TableauPrograms.h"
#include "optimizer/SimplexSolver.h"

namespace {

void SolveAllocation(benchmark::State& state, bool skipZeros) {
    TRecordingMessages messages;
    TSimplexSolver solver(messages);
    LoadProgram(solver, AllocationProgram(int(state.range(0))));
    solver.SkipZeros = skipZeros;
    const TMatrix input = solver.Tableau;
    for (auto _ : state) {
        state.PauseTiming();
        solver.Tableau = input;
        state.ResumeTiming();
        solver.Solve();
        benchmark::DoNotOptimize(solver.Status);
    }
    if (solver.Status != TSimplexSolver::StatusOptimum) {
        state.SkipWithError("the allocation program has no optimum");
    }
}

void BM_SolveAllocation(benchmark::State& state) { SolveAllocation(state, true); }
void BM_SolveAllocationEveryCell(benchmark::State& state) { SolveAllocation(state, false); }

} // namespace

BENCHMARK(BM_SolveAllocation)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
// The reference steps through Get and Put, which visit every cell, for comparison; 1,000 funds
// take far too long.
BENCHMARK(BM_SolveAllocationEveryCell)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
