// kestova-cli analyze FILE.prt [--json | --csv]: the analysis the main window runs right after opening
// the file and pressing its analyze button.
#include <iostream>
#include <memory>

#include "AnalyzeFile.h"
#include "CliCommand.h"
#include "PortfolioFiles.h"

namespace {

// The portfolio is a local copy: AnalyzeAndPrint overwrites its goal with the values the window
// would show, so the goal used may differ from the one read from the file.
int Analyze(const std::string& path, TResultsFormat format) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(path, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    return AnalyzeAndPrint(portfolio, format, std::cout, std::cerr);
}

[[maybe_unused]] const bool registered = RegisterCommand(
    "analyze", "Analyse a portfolio file as the main window's analyze button does",
    [](CLI::App& command) -> TCommandRun {
        // CLI11 fills these during parsing, after this setup function has returned; the closure
        // below shares ownership, so the targets still exist both then and when the command runs.
        auto path = std::make_shared<std::string>();
        auto json = std::make_shared<bool>(false);
        auto csv = std::make_shared<bool>(false);
        command.add_option("file", *path, "The portfolio file (.prt)")->required();
        CLI::Option* jsonFlag =
            command.add_flag("--json", *json, "Print every figure of the analysis exactly, as JSON");
        command.add_flag("--csv", *csv, "Print a row per fund that took part and the totals, as CSV")
            ->excludes(jsonFlag);
        // With both flags refused by the parser, testing csv first decides nothing; neither flag
        // gives Text.
        return [path, json, csv] {
            return Analyze(*path, *csv ? TResultsFormat::Csv : *json ? TResultsFormat::Json : TResultsFormat::Text);
        };
    });

} // namespace
