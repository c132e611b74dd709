// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of kestova-cli, one a file in this folder; CommandTable.cpp lists them. Each SetUp
// function adds the command's options to its parser, bound to the command's own options struct,
// and returns what runs the command once the command line has been parsed.
#include <functional>

#include <CLI/CLI.hpp>

// Runs a parsed command; returns the exit status.
using TCommandRun = std::function<int()>;

TCommandRun SetUpAnalyze(CLI::App& parser);
TCommandRun SetUpCreate(CLI::App& parser);
TCommandRun SetUpExplain(CLI::App& parser);
TCommandRun SetUpHoldings(CLI::App& parser);
TCommandRun SetUpImport(CLI::App& parser);
TCommandRun SetUpReport(CLI::App& parser);
TCommandRun SetUpShow(CLI::App& parser);
