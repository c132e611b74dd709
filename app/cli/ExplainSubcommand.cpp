// kestova-cli explain FILE.prt [--json]: the analysis of analyze, then what limits its return.
#include <iostream>
#include <memory>

#include "CliCommand.h"
#include "ExplainFile.h"
#include "PortfolioFiles.h"

namespace {

// An unreadable file ends here with its reason already on standard error; otherwise the status of
// ExplainAndPrint becomes that of the command.
int Explain(const std::string& path, bool json) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(path, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    return ExplainAndPrint(portfolio, json, std::cout, std::cerr);
}

[[maybe_unused]] const bool registered = RegisterCommand(
    "explain", "Analyse a portfolio file and say what limits its return", [](CLI::App& command) -> TCommandRun {
        // Held by shared pointers since CLI11 stores the parsed values after this setup returns
        // and the closure reads them later still.
        auto path = std::make_shared<std::string>();
        auto json = std::make_shared<bool>(false);
        command.add_option("file", *path, "The portfolio file (.prt)")->required();
        command.add_flag("--json", *json, "Print every figure exactly, as JSON");
        return [path, json] { return Explain(*path, *json); };
    });

} // namespace
