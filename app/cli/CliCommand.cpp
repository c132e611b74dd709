/*
 * Keeps the subcommands in a map filled during static initialisation, then turns each entry into a
 * CLI11 subparser paired with the function that runs it. Registrations must be complete before
 * AddRegisteredCommands walks the map, since a later one would not reach the parser.
 */
#include "CliCommand.h"

#include <iostream>
#include <map>
#include <utility>

#include "logic/ErrorText.h"

namespace {

struct TCommandEntry {
    std::string Description;
    TCommandSetup Setup;
};

// Built on first use: the registrations run during static initialisation, in no fixed order.
std::map<std::string, TCommandEntry>& Registry() {
    static std::map<std::string, TCommandEntry> registry;
    return registry;
}

} // namespace

int RunReportingErrors(const std::function<int()>& command) {
    try {
        return command();
    } catch (...) {
        std::cerr << "error: " << CurrentErrorText() << '\n';
        return ExitInternal;
    }
}

bool RegisterCommand(std::string name, std::string description, TCommandSetup setup) {
    // emplace keeps the first entry when a name is registered twice, and the result is true either
    // way.
    Registry().emplace(std::move(name), TCommandEntry{std::move(description), std::move(setup)});
    return true;
}

std::vector<TRegisteredCommand> AddRegisteredCommands(CLI::App& cli) {
    std::vector<TRegisteredCommand> commands;
    for (const auto& [name, entry] : Registry()) {
        CLI::App* parser = cli.add_subcommand(name, entry.Description);
        commands.push_back({parser, entry.Setup(*parser)});
    }
    return commands;
}
