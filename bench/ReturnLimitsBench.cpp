// SPDX-License-Identifier: GPL-3.0-or-later
// What explain adds to an analysis: the analyze command alone, then with FindReturnLimits on its
// optimizer, on a generated portfolio of 1,000 funds with a minimum on every fifth (nearly all of
// them bind); and, for comparison, with every binding minimum solved afresh.
#include <benchmark/benchmark.h>

#include <optional>

#include "GeneratedPortfolios.h"
#include "RecordingMessages.h"
#include "logic/AnalyzeCommand.h"
#include "optimizer/ReturnLimits.h"

namespace {

class TLimitsView : public IAnalyzeView {
public:
    TLimitsView(IMessages& messages, std::optional<TRelaxedSolve> limits) : messages_(messages), limits_(limits) {}

    void FocusInvestedField() override {}
    void FocusFundList() override {}
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        if (limits_) {
            benchmark::DoNotOptimize(FindReturnLimits(optimizer, messages_, *limits_).Limits.data());
        }
    }

private:
    IMessages& messages_;
    std::optional<TRelaxedSolve> limits_;
};

void Analyse(benchmark::State& state, std::optional<TRelaxedSolve> limits) {
    TPortfolioInfo generated;
    FillGeneratedPortfolio(generated, int(state.range(0)), 5);
    for (auto _ : state) {
        state.PauseTiming();
        TPortfolioInfo portfolio;
        portfolio.Assign(generated);
        TRecordingMessages messages;
        TLimitsView view(messages, limits);
        state.ResumeTiming();
        const TAnalyzeOutcome outcome = AnalyzePortfolio(portfolio, false, messages, view);
        if (outcome.Refused || outcome.Result != TPortfolioOptimizer::ResultSolved) {
            state.SkipWithError("the generated portfolio was not analysed");
        }
    }
}

void BM_Analyze(benchmark::State& state) { Analyse(state, std::nullopt); }
void BM_Explain(benchmark::State& state) { Analyse(state, TRelaxedSolve::FromFinalTableau); }
void BM_ExplainSolvingEveryMinimum(benchmark::State& state) { Analyse(state, TRelaxedSolve::Resolve); }

BENCHMARK(BM_Analyze)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Explain)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplainSolvingEveryMinimum)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
