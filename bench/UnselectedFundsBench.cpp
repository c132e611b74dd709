// SPDX-License-Identifier: GPL-3.0-or-later
// The removal of the funds an analysis leaves out (TPortfolioOptimizer::RemoveUnselectedFunds) on
// portfolios of 20,000 to 300,000 funds of which 7 are ticked, with the growth that Google
// Benchmark fits to the times (its BigO line; N is linear).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "GeneratedPortfolios.h"
#include "RecordingMessages.h"
#include "optimizer/PortfolioOptimizer.h"

namespace {

constexpr int SelectedFunds = 7;

// The ticked funds stand at even distances through the list, the first and the last among them.
TPortfolioInfo FewSelected(int fundCount) {
    TPortfolioInfo portfolio;
    FillGeneratedPortfolio(portfolio, fundCount);
    for (int i = 0; i < fundCount; ++i) {
        portfolio.Funds.Items(i).Selected = false;
    }
    for (int k = 0; k < SelectedFunds; ++k) {
        portfolio.Funds.Items(int(std::int64_t(fundCount - 1) * k / (SelectedFunds - 1))).Selected = true;
    }
    return portfolio;
}

void BM_RemoveUnselectedFunds(benchmark::State& state) {
    const TPortfolioInfo portfolio = FewSelected(int(state.range(0)));
    TRecordingMessages messages;
    std::optional<TPortfolioOptimizer> optimizer; // the last one's end is not timed either
    for (auto _ : state) {
        state.PauseTiming();
        optimizer.emplace(messages);
        optimizer->Portfolio.Assign(portfolio);
        state.ResumeTiming();
        optimizer->RemoveUnselectedFunds();
        benchmark::DoNotOptimize(optimizer->Portfolio.Funds.Count());
    }
    if (optimizer->Portfolio.Funds.Count() != SelectedFunds) {
        state.SkipWithError("the funds kept are not the ticked ones");
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_RemoveUnselectedFunds)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(160000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
