// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the portfolio files that the command-line tests feed to the programs but that create
// refuses to make: values no analysis can store (a return of NaN, infinity or -1e308, a share or a
// minimum at the top of the six-byte range), splits that do not total 100 percent (90/20/0, and
// 0/0/0, which would leave the fund's money unbounded), a portfolio with the most funds an analysis takes and
// one with more; the tables of funds for import with that many funds and with 100,000; 1,000 and
// 2,000 generated funds with a minimum on every fifth, nearly all of which bind; and fixtures of
// the core tests that the command line analyses too.
//
//     write-test-portfolios FOLDER
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedPortfolios.h"
#include "PortfolioFixtures.h"
#include "formats/FundsCsv.h"
#include "formats/PortfolioJson.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/PortfolioFile.h"

namespace {

// A portfolio that the analysis accepts.
TPortfolioInfo Sound() {
    TPortfolioInfo portfolio;
    FillTwoFundGrowth(portfolio);
    return portfolio;
}

// Spoils the first fund, or every fund.
TPortfolioInfo Spoiled(const std::function<void(TFundInfo&)>& spoil, bool everyFund = false) {
    TPortfolioInfo portfolio = Sound();
    for (int i = 0; i < (everyFund ? portfolio.Funds.Count() : 1); ++i) {
        spoil(portfolio.Funds.Items(i));
    }
    return portfolio;
}

void SetSplit(TFundInfo& fund, Extended stocks, Extended bonds, Extended cash) {
    fund.Allocation.Stocks = stocks;
    fund.Allocation.Bonds = bonds;
    fund.Allocation.Cash = cash;
}

void HugeNegativeMinimum(TFundInfo& fund) {
    fund.HasMinimum = true;
    fund.Minimum = LargestReal6(true);
}

// Sound, with funds added up to count.
TPortfolioInfo WithFunds(int count) {
    TPortfolioInfo portfolio = Sound();
    while (portfolio.Funds.Count() < count) {
        AddFund(portfolio, "Fund " + std::to_string(portfolio.Funds.Count()), 6.0, 60.0L, 40.0L, 0.0L);
    }
    return portfolio;
}

bool Write(const std::string& path, const TPortfolioInfo& portfolio) {
    const TPortfolioSaveResult saved = WritePortfolioFile(path, portfolio);
    if (!saved.Saved) {
        std::fprintf(stderr, "write-test-portfolios: %s: %s\n", path.c_str(), saved.ErrorText.c_str());
    }
    return saved.Saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-test-portfolios FOLDER\n");
        return 64;
    }
    const std::string folder = argv[1];
    const std::vector<std::pair<std::string, std::function<void(TFundInfo&)>>> spoiled = {
        {"return-nan", [](TFundInfo& f) { f.Return = std::numeric_limits<double>::quiet_NaN(); }},
        {"return-infinity", [](TFundInfo& f) { f.Return = std::numeric_limits<double>::infinity(); }},
        {"return-huge-negative", [](TFundInfo& f) { f.Return = -1e308; }},
        {"return-3e34", [](TFundInfo& f) { f.Return = 3e34; }},
        {"return-100.5", [](TFundInfo& f) { f.Return = 100.5; }},
        {"share-exponent-255", [](TFundInfo& f) { f.Allocation.Stocks = LargestReal6(); }},
        {"split-110", [](TFundInfo& f) { SetSplit(f, 90.0L, 20.0L, 0.0L); }},
        {"split-none", [](TFundInfo& f) { SetSplit(f, 0.0L, 0.0L, 0.0L); }},
    };
    bool written = true;
    for (const auto& [name, spoil] : spoiled) {
        std::string path = folder + "/";
        path += name;
        path += ".prt";
        written = Write(path, Spoiled(spoil)) && written;
    }
    // Their sum overflows; a single one is only a negative right-hand side to the solver.
    written = Write(folder + "/minimums-huge-negative.prt", Spoiled(HugeNegativeMinimum, true)) && written;
    written = Write(folder + "/minimum-huge-negative.prt", Spoiled(HugeNegativeMinimum)) && written;
    written = Write(folder + "/most-funds.prt", WithFunds(MaxAnalysedFunds)) && written;
    TPortfolioInfo minimumOnTheGoal;
    FillMinimumOnTheGoalExample(minimumOnTheGoal);
    written = Write(folder + "/minimum-on-the-goal.prt", minimumOnTheGoal) && written;
    TPortfolioInfo bindingMinimums;
    FillGeneratedPortfolio(bindingMinimums, 1000, 5);
    bindingMinimums.Goal.Name = "Custom"; // the window shows the file's own split for it
    written = Write(folder + "/binding-minimums.prt", bindingMinimums) && written;
    TPortfolioInfo large;
    FillGeneratedPortfolio(large, 2000, 5);
    large.Goal.Name = "Custom";
    written = Write(folder + "/generated-2000.prt", large) && written;
    const TPortfolioInfo tooMany = WithFunds(MaxAnalysedFunds + 1);
    written = Write(folder + "/too-many-funds.prt", tooMany) && written;
    // The same portfolio as create's input.
    std::ofstream json(folder + "/too-many-funds.json");
    TJsonWriter writer(json);
    WritePortfolioJson(writer, tooMany);
    json.close();
    std::ofstream most(folder + "/most-funds.csv");
    WriteFundsCsv(most, WithFunds(MaxAnalysedFunds).Funds);
    most.close();
    std::ofstream hundredThousand(folder + "/hundred-thousand-funds.csv");
    WriteFundsCsv(hundredThousand, WithFunds(100000).Funds);
    hundredThousand.close();
    return written && json && most && hundredThousand ? 0 : 73;
}
