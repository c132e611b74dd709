// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli analyze FILE.prt [--json | --csv]: the analysis the main window runs right after opening
// the file and pressing its analyze button.
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "support/AnalyzeFile.h"
#include "support/ExitStatus.h"
#include "support/PortfolioFiles.h"

namespace {

// Prints the analysis of one portfolio file as text, JSON or CSV. The parser fills the options
// struct, Analyze reads the file into a portfolio, and AnalyzeAndPrint does the rest and supplies
// the exit status.
struct TAnalyzeOptions {
    std::string File;
    bool Json = false;
    bool Csv = false;
};

int Analyze(const TAnalyzeOptions& options) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(options.File, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    // Csv is tested first, but parsing never lets both flags through: --csv excludes --json.
    const TResultsFormat format = options.Csv    ? TResultsFormat::Csv
                                  : options.Json ? TResultsFormat::Json
                                                 : TResultsFormat::Text;
    return AnalyzeAndPrint(portfolio, format, std::cout, std::cerr);
}

} // namespace

TCommandRun SetUpAnalyze(CLI::App& parser) {
    // Parsing writes into these fields after this function has returned, so they live on the heap
    // and the returned function's copy of the pointer keeps them alive.
    auto options = std::make_shared<TAnalyzeOptions>();
    parser.add_option("file", options->File, "The portfolio file (.prt)")->required();
    CLI::Option* json = parser.add_flag("--json", options->Json, "Print every figure of the analysis exactly, as JSON");
    parser.add_flag("--csv", options->Csv, "Print a row per fund that took part and the totals, as CSV")
        ->excludes(json);
    return [options] { return Analyze(*options); };
}
