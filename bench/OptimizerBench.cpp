// SPDX-License-Identifier: GPL-3.0-or-later
// One analysis (TPortfolioOptimizer::Run) on generated portfolios of 10 to 10,000 funds,
// against GLPK's simplex on the same linear programs. Before timing, both solve each program once
// and their optimal objectives must agree to within the six-byte precision; after timing, the
// ratio of the two times is printed per size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GeneratedPortfolios.h"
#include "GlpkProgram.h"
#include "optimizer/PortfolioOptimizer.h"
#include "optimizer/SimplexAnswer.h"
#include "portfolio/Messages.h"
#include "portfolio/PortfolioInfo.h"

namespace {

const std::vector<int> FundCounts = {10, 100, 1000, 10000};

class TSilentMessages : public IMessages {
public:
    TMsgAnswer Show(TMsgKind, const std::string&, TMsgButtons, int) override { return TMsgAnswer::OK; }
};

const TPortfolioInfo& Portfolio(int fundCount) {
    static std::map<int, TPortfolioInfo> portfolios;
    auto [entry, added] = portfolios.try_emplace(fundCount);
    if (added) {
        FillGeneratedPortfolio(entry->second, fundCount);
    }
    return entry->second;
}

// A fresh optimizer on a copy of the portfolio, as the analyze command runs it. Returns the
// optimal objective of the solver's answer.
Extended RunOptimizer(const TPortfolioInfo& portfolio, std::uint8_t& result) {
    TSilentMessages messages;
    TPortfolioOptimizer optimizer(messages);
    optimizer.Portfolio.Assign(portfolio);
    result = optimizer.Run();
    return TSimplexAnswer(optimizer.Solver).Objective.value_or(0.0L);
}

void BM_KestovaRun(benchmark::State& state) {
    const TPortfolioInfo& portfolio = Portfolio(int(state.range(0)));
    for (auto _ : state) {
        std::uint8_t result = 0;
        benchmark::DoNotOptimize(RunOptimizer(portfolio, result));
    }
}

void BM_GlpkSimplex(benchmark::State& state) {
    const TGlpkProgram program(Portfolio(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(program.Solve().Objective);
    }
}

void FundCountArguments(benchmark::internal::Benchmark* benchmark) {
    for (int count : FundCounts) {
        benchmark->Arg(count);
    }
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_KestovaRun)->Apply(FundCountArguments);
BENCHMARK(BM_GlpkSimplex)->Apply(FundCountArguments);

// Six-byte reals hold 40 significant bits; the rounding at every store of every exchange adds a
// few bits of error over the hundreds of exchanges of a large program, so agreement is asked to
// 2^-36 of the value.
bool ObjectivesAgree() {
    bool agree = true;
    for (int count : FundCounts) {
        std::uint8_t result = 0;
        const double ours = double(RunOptimizer(Portfolio(count), result));
        const TGlpkSolution solution = TGlpkProgram(Portfolio(count)).Solve();
        const double theirs = solution.Solved ? solution.Objective : std::nan("");
        const double difference = std::fabs(ours - theirs);
        const bool same = result == 0 && difference <= std::ldexp(std::fabs(theirs), -36);
        std::printf("%5d funds: objective %.12g (Kestova), %.12g (GLPK), relative difference %.2g %s\n", count, ours,
                    theirs, difference / std::fabs(theirs), same ? "agree" : "DISAGREE");
        agree = agree && same;
    }
    return agree;
}

// Prints each run as the console does, then Kestova's time over GLPK's for every size: the
// medians when the runs were repeated (--benchmark_repetitions), otherwise the one run.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !medians_.contains(run.run_name.str()))) {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
            if (median) {
                medians_.insert(run.run_name.str());
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%10s %14s %14s %8s\n", "funds", "Kestova (us)", "GLPK (us)", "ratio");
        for (int count : FundCounts) {
            auto ours = times_.find(RunName("BM_KestovaRun", count));
            auto theirs = times_.find(RunName("BM_GlpkSimplex", count));
            if (ours != times_.end() && theirs != times_.end()) {
                std::printf("%10d %14.1f %14.1f %8.2f\n", count, ours->second, theirs->second,
                            ours->second / theirs->second);
            }
        }
    }

private:
    // "BM_KestovaRun/100": the name the library gives a benchmark run with one argument.
    static std::string RunName(const char* benchmark, int argument) {
        std::string name(benchmark);
        name += '/';
        name += std::to_string(argument);
        return name;
    }

    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char** argv) {
    glp_term_out(GLP_OFF);
    if (!ObjectivesAgree()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
