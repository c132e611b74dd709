#pragma once
// The subcommands of kestova-cli. Each lives in its own source file and registers itself there,
// so a new subcommand is one new file:
//
//     [[maybe_unused]] const bool registered = RegisterCommand("show", "Print a portfolio file",
//         [](CLI::App& command) -> TCommandRun { ...add options...; return [=] { ...; return ExitOk; }; });
#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

// Exit statuses. The analysis codes 1 and 2 are the results of the optimizer's Run.
inline constexpr int ExitOk = 0;
inline constexpr int ExitNoOptimum = 1;
inline constexpr int ExitTooFewFunds = 2;
inline constexpr int ExitRefused = 3;      // a check of the analyze command refused the portfolio
inline constexpr int ExitBadFile = 4;      // missing, not a portfolio file, or damaged
inline constexpr int ExitUsage = 64;       // as sysexits.h: command line usage error
inline constexpr int ExitDataError = 65;   // the input document is malformed or out of range
inline constexpr int ExitNoInput = 66;     // as EX_NOINPUT: the input file cannot be read
inline constexpr int ExitUnavailable = 69; // the report program is missing
inline constexpr int ExitInternal = 70;    // as EX_SOFTWARE: the analysis failed with an internal error
inline constexpr int ExitCantCreate = 73;  // the output file cannot be written
inline constexpr int ExitCantWrite = 74;   // as EX_IOERR: standard output cannot be written

// What runs when the subcommand is chosen, after the command line has been parsed; returns the
// exit status.
using TCommandRun = std::function<int()>;
// Adds the subcommand's options to its parser and returns what runs it.
using TCommandSetup = std::function<TCommandRun(CLI::App& command)>;

// Runs command and returns its exit status. An error it raises (a floating-point overflow, a list's
// index error, a failed allocation) is printed as "error: MESSAGE" on standard error and gives
// ExitInternal: the programs end by their own exit, never by a signal.
int RunReportingErrors(const std::function<int()>& command);

bool RegisterCommand(std::string name, std::string description, TCommandSetup setup);

// Adds every registered subcommand to cli, in the order of their names.
struct TRegisteredCommand {
    CLI::App* Parser;
    TCommandRun Run;
};
std::vector<TRegisteredCommand> AddRegisteredCommands(CLI::App& cli);
