// kestova-cli analyze FILE.prt [--json]: the analysis the main window runs right after opening
// the file and pressing its analyze button.
#include <iostream>
#include <memory>

#include "AnalyzeFile.h"
#include "CliCommand.h"
#include "PortfolioFiles.h"

namespace {

int Analyze(const std::string& path, bool json) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(path, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    return AnalyzeAndPrint(portfolio, json, std::cout, std::cerr);
}

[[maybe_unused]] const bool registered =
    RegisterCommand("analyze", "Analyse a portfolio file as the main window's analyze button does",
                    [](CLI::App& command) -> TCommandRun {
                        auto path = std::make_shared<std::string>();
                        auto json = std::make_shared<bool>(false);
                        command.add_option("file", *path, "The portfolio file (.prt)")->required();
                        command.add_flag("--json", *json, "Print every figure of the analysis exactly, as JSON");
                        return [path, json] { return Analyze(*path, *json); };
                    });

} // namespace
