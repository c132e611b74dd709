// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit statuses of kestova-cli and the guard that turns an error of a command into one.
#include <functional>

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

// Runs command and returns its exit status. An error it raises (a floating-point overflow, a list's
// index error, a failed allocation) is printed as "error: MESSAGE" on standard error and gives
// ExitInternal: the programs end by their own exit, never by a signal.
int RunReportingErrors(const std::function<int()>& command);
