// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExplainFile.h"

#include "formats/ReturnLimitsText.h"
#include "support/AnalyzeFile.h"

// Supplies printers for the return limits, as text and as JSON, and leaves the checks, the
// analysis and the exit status to AnalyzeAndPrint.
int ExplainAndPrint(TPortfolioInfo& portfolio, bool json, std::ostream& out, std::ostream& errors) {
    const TSolvedOutput limits{
        .Text = [](std::ostream& text, const TPortfolioOptimizer& optimizer,
                   IMessages& messages) { PrintReturnLimits(text, optimizer, FindReturnLimits(optimizer, messages)); },
        .Json = [](const TPortfolioOptimizer& optimizer, IMessages& messages) -> TJsonMembers {
            // The limits are found now, not inside the closure, so that messages shown meanwhile
            // still reach the document's list.
            return [figures = TReturnLimitsFigures(optimizer, FindReturnLimits(optimizer, messages))](
                       TJsonWriter& writer) { WriteReturnLimitsJson(writer, figures); };
        }};
    return AnalyzeAndPrint(portfolio, json, out, errors, limits);
}
