// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AnalyzeFile.h"

#include "formats/PortfolioJson.h"
#include "formats/ResultsCsv.h"
#include "formats/ResultsText.h"
#include "logic/GoalView.h"
#include "logic/ResultTexts.h"
#include "support/CliMessages.h"
#include "support/ExitStatus.h"

namespace {

// The window's part of the command: there is no focus to move, and the results are printed at
// once, or kept for the JSON document, which begins with the outcome and the messages.
class TPrintingView : public IAnalyzeView {
public:
    // The view keeps references to the stream, the printing functions and the messages, so all
    // three must outlive it.
    TPrintingView(bool json, std::ostream& out, const TSolvedOutput& solved, IMessages& messages)
        : json_(json), out_(out), solved_(solved), messages_(messages) {}

    void FocusInvestedField() override {}
    void FocusFundList() override {}
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        if (json_) {
            // Called while the optimizer still exists. The function it returns runs later, after
            // AnalyzePortfolio has ended, and must not refer to the optimizer.
            members_ = solved_.Json(optimizer, messages_);
        } else {
            solved_.Text(out_, optimizer, messages_);
        }
    }

    // The members of the JSON document for the results, once shown; empty before.
    const TJsonMembers& Members() const { return members_; }

private:
    bool json_;
    std::ostream& out_;
    const TSolvedOutput& solved_;
    IMessages& messages_;
    TJsonMembers members_;
};

void WriteMessagesJson(TJsonWriter& writer, const TCliMessages& messages) {
    writer.BeginArray();
    for (const TCliMessage& message : messages.Shown()) {
        writer.BeginObject();
        writer.String("kind", MessageKindName(message.Kind));
        // The text is the one originally shown, with any carriage returns kept; only the copy sent
        // to the terminal has them changed to line feeds.
        writer.String("text", message.Text);
        writer.End();
    }
    writer.End();
}

// The outcome, the messages, then the results' members (which begin with the optimizer's goal) when
// the analysis succeeded, else the portfolio's goal.
void WriteAnalysisJson(std::ostream& out, const TAnalyzeOutcome& outcome, const TCliMessages& messages,
                       const TAssetInfo& goal, const TJsonMembers& results) {
    TJsonWriter writer(out);
    writer.BeginObject();
    if (!outcome.Refused) {
        writer.Key("result");
        writer.Unsigned(outcome.Result);
    }
    if (outcome.Objective) { // the solver ran
        writer.Key("status");
        writer.Unsigned(outcome.SolverStatus);
        writer.Number("objective", Real6(*outcome.Objective));
    }
    writer.Key("messages");
    WriteMessagesJson(writer, messages);
    if (outcome.NoPlan) { // holdings over a cap: the least amount to invest that gives a plan, if any
        writer.Key("leastContribution");
        if (outcome.NoPlan->LeastContribution) {
            writer.Integer(*outcome.NoPlan->LeastContribution);
        } else {
            writer.Null();
        }
    }
    if (results) {
        results(writer);
    } else {
        writer.Key("goal");
        WriteAssetInfoJson(writer, goal);
    }
    writer.End();
}

} // namespace

// Changes the portfolio in place, so it must run before the analysis; the flag it returns is
// handed on to AnalyzePortfolio.
bool CollectGoalAsShown(TPortfolioInfo& portfolio) {
    TAssetInfoList presets = CreateGoalPresets();
    const TGoalView shown = GoalViewAfterShowing(portfolio.Goal, presets);
    portfolio.Goal.Name = shown.ButtonName;
    portfolio.Goal.Stocks = Extended(shown.Stocks);
    portfolio.Goal.Bonds = Extended(shown.Bonds);
    portfolio.Goal.Cash = Extended(shown.Cash);
    return shown.AllocationError;
}

// Refusal is tested first because Result says nothing in that case. A result other than solved or
// no optimum counts as too few funds.
int ExitStatusOf(const TAnalyzeOutcome& outcome) {
    if (outcome.Refused) {
        return ExitRefused;
    }
    switch (outcome.Result) {
    case TPortfolioOptimizer::ResultSolved:
        return ExitOk;
    case TPortfolioOptimizer::ResultNoOptimum:
        return ExitNoOptimum;
    default:
        return ExitTooFewFunds;
    }
}

int AnalyzeAndPrint(TPortfolioInfo& portfolio, TResultsFormat format, std::ostream& out, std::ostream& errors) {
    // One of the two functions is used per run: Text serves both the text and the CSV format, Json
    // serves the JSON document.
    const TSolvedOutput results{
        .Text =
            [format, &errors](std::ostream& text, const TPortfolioOptimizer& optimizer, IMessages&) {
                if (format != TResultsFormat::Csv) {
                    PrintResults(text, optimizer);
                    return;
                }
                PrintResultsCsv(text, optimizer); // the table holds only the figures: a note goes with the messages
                for (const std::string& note : optimizer.Notes) {
                    errors << "note: " << NotesText({note}) << '\n';
                }
            },
        .Json = [](const TPortfolioOptimizer& optimizer, IMessages&) -> TJsonMembers {
            // The figures are built now and held by the returned function, which writes them once
            // the optimizer may be gone.
            return [figures = TResultFigures(optimizer)](TJsonWriter& writer) { WriteResultsJson(writer, figures); };
        }};
    return AnalyzeAndPrint(portfolio, format == TResultsFormat::Json, out, errors, results);
}

int AnalyzeAndPrint(TPortfolioInfo& portfolio, bool json, std::ostream& out, std::ostream& errors,
                    const TSolvedOutput& solved) {
    const bool allocationError = CollectGoalAsShown(portfolio);
    TCliMessages messages(errors);
    TPrintingView view(json, out, solved, messages);
    // If this throws, the JSON document has not been begun, so no half-written one is left on out.
    const TAnalyzeOutcome outcome = AnalyzePortfolio(portfolio, allocationError, messages, view);
    if (json) {
        // Written for a refused or unsolved analysis too, so a JSON reader gets a document for
        // each outcome. The goal passed is the one collected as shown, not the one the file
        // stored.
        WriteAnalysisJson(out, outcome, messages, portfolio.Goal, view.Members());
    }
    return ExitStatusOf(outcome);
}
