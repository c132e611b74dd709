// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole of explain after the file is read: the analysis of analyze, then what limits its
// return (formats/ReturnLimitsText.h).
#include <ostream>

#include "portfolio/PortfolioInfo.h"

// Analyses portfolio as AnalyzeAndPrint does (the same checks, messages, JSON members for them and
// exit statuses) and prints its return limits in place of the results.
int ExplainAndPrint(TPortfolioInfo& portfolio, bool json, std::ostream& out, std::ostream& errors);
