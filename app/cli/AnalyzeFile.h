#pragma once
// What analyze and report share: a file's goal as the main window would collect it after opening
// the file, and the exit status of the analysis.
#include "logic/AnalyzeCommand.h"
#include "portfolio/PortfolioInfo.h"

// What the window's goal controls hold after showing the file, collected back into the portfolio
// as the analyze button collects them; true when the allocation total on screen is flagged.
bool CollectGoalAsShown(TPortfolioInfo& portfolio);

int ExitStatusOf(const TAnalyzeOutcome& outcome);
