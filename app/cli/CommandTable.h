// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every command of kestova-cli in one table: its name, what --help says of it and the function that
// sets it up (commands/Commands.h).
#include <span>
#include <string_view>
#include <vector>

#include "commands/Commands.h"

struct TCommandEntry {
    const char* Name;
    const char* Description;
    TCommandRun (*SetUp)(CLI::App& parser);
};

// The commands in the order of their names, as --help lists them.
std::span<const TCommandEntry> CommandTable();

struct TAddedCommand {
    CLI::App* Parser;
    TCommandRun Run;
};

// Adds the command of the table called named to cli as a subcommand with its options, or every
// command when named is none of them (--help, --version, a mistake). Setting up the one command a
// run names, rather than all, is a fair part of a small run's time.
std::vector<TAddedCommand> AddCommands(CLI::App& cli, std::string_view named);
