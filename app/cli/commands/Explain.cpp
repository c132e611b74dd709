// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli explain FILE.prt [--json]: the analysis of analyze, then what limits its return.
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "support/ExitStatus.h"
#include "support/ExplainFile.h"
#include "support/PortfolioFiles.h"

namespace {

// Hands a portfolio and the choice of text or JSON to ExplainAndPrint, whose exit status becomes
// the command's. When the file cannot be read, the run ends before that with ExitBadFile, the
// reason already on standard error.
struct TExplainOptions {
    std::string File;
    bool Json = false;
};

int Explain(const TExplainOptions& options) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(options.File, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    return ExplainAndPrint(portfolio, options.Json, std::cout, std::cerr);
}

} // namespace

TCommandRun SetUpExplain(CLI::App& parser) {
    // Shared with the returned function, because the parser fills the fields only after this
    // function has ended.
    auto options = std::make_shared<TExplainOptions>();
    parser.add_option("file", options->File, "The portfolio file (.prt)")->required();
    parser.add_flag("--json", options->Json, "Print every figure exactly, as JSON");
    return [options] { return Explain(*options); };
}
