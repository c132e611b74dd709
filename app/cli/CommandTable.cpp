// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include <algorithm>

namespace {

// Turns a fixed table of commands into CLI11 subcommands, each row giving a name, a help line and
// a setup function. AddCommands reads the rows through CommandTable and pairs each parser it adds
// with the function that runs the command. Nothing here sorts the rows, so a new one must be put
// in its place by name.
constexpr TCommandEntry AllCommands[] = {
    {"analyze", "Analyse a portfolio file as the main window's analyze button does", SetUpAnalyze},
    {"create", "Write a portfolio file from JSON on standard input", SetUpCreate},
    {"explain", "Analyse a portfolio file and say what limits its return", SetUpExplain},
    {"holdings", "Take what a portfolio's funds hold from a broker's statement (OFX, QFX) or positions (CSV)",
     SetUpHoldings},
    {"import", "Write a portfolio file from a table of funds (CSV)", SetUpImport},
#ifdef KESTOVA_REPORT_COMMAND
    // The report is drawn by the windows' code: a build without them has no report command.
    {"report", "Analyse a portfolio file and write the printed report as a PDF file", SetUpReport},
#endif
    {"show", "Print every stored field of a portfolio file", SetUpShow},
};

} // namespace

std::span<const TCommandEntry> CommandTable() { return AllCommands; }

std::vector<TAddedCommand> AddCommands(CLI::App& cli, std::string_view named) {
    // With "show" this is true and the loop sets up that row alone; with "--help" or "shwo" it is
    // false and no row is skipped.
    const bool known =
        std::ranges::any_of(CommandTable(), [named](const TCommandEntry& entry) { return entry.Name == named; });
    std::vector<TAddedCommand> commands;
    for (const TCommandEntry& entry : CommandTable()) {
        if (known && entry.Name != named) {
            continue;
        }
        CLI::App* parser = cli.add_subcommand(entry.Name, entry.Description);
        commands.push_back({parser, entry.SetUp(*parser)});
    }
    return commands;
}
