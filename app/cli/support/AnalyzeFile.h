// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What analyze and report share: a file's goal as the main window would collect it after opening
// the file, and the exit status of the analysis; and the whole of analyze after the file is read.
#include <functional>
#include <ostream>

#include "formats/ExactJson.h"

#include "logic/AnalyzeCommand.h"
#include "portfolio/PortfolioInfo.h"

// What the window's goal controls hold after showing the file, collected back into the portfolio
// as the analyze button collects them; true when the allocation total on screen is flagged.
bool CollectGoalAsShown(TPortfolioInfo& portfolio);

int ExitStatusOf(const TAnalyzeOutcome& outcome);

// How analyze prints the results: as the window shows them, as one JSON document that also holds
// the messages and the solver's outcome, or as a table (ResultsCsv.h).
enum class TResultsFormat { Text, Json, Csv };

// Analyses a portfolio read from a file as analyze does: the goal collected as shown, the checks,
// the optimizer. The results go to out in format; the messages go to errors. Returns the exit
// status; errors of the analysis itself (EOverflow and the like) pass to the caller.
int AnalyzeAndPrint(TPortfolioInfo& portfolio, TResultsFormat format, std::ostream& out, std::ostream& errors);

// The members a solved analysis adds to the JSON document after the messages. They are made while
// the optimizer lives and written once the messages are known, which the document gives first.
using TJsonMembers = std::function<void(TJsonWriter& writer)>;

// What another command prints of a solved analysis in place of analyze's results: text to out, or
// members for the JSON document. What it has to say on the way goes to messages.
struct TSolvedOutput {
    std::function<void(std::ostream& out, const TPortfolioOptimizer& optimizer, IMessages& messages)> Text;
    std::function<TJsonMembers(const TPortfolioOptimizer& optimizer, IMessages& messages)> Json;
};

// AnalyzeAndPrint with the results printed by solved, as text or (json) into the JSON document:
// the same checks, messages, JSON members and exit statuses as analyze.
int AnalyzeAndPrint(TPortfolioInfo& portfolio, bool json, std::ostream& out, std::ostream& errors,
                    const TSolvedOutput& solved);
