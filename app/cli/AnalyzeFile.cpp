#include "AnalyzeFile.h"

#include <optional>

#include "CliCommand.h"
#include "CliMessages.h"
#include "PortfolioJson.h"
#include "ResultsCsv.h"
#include "ResultsText.h"
#include "logic/GoalView.h"
#include "logic/ResultTexts.h"

namespace {

// The window's part of the command: there is no focus to move, and the results are printed, as
// text or a table at once, or kept for the JSON document, which begins with the outcome.
class TPrintingView : public IAnalyzeView {
public:
    TPrintingView(TResultsFormat format, std::ostream& out, std::ostream& errors)
        : format_(format), out_(out), errors_(errors) {}

    void FocusInvestedField() override {}
    void FocusFundList() override {}
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        switch (format_) {
        case TResultsFormat::Text:
            PrintResults(out_, optimizer);
            break;
        case TResultsFormat::Json:
            figures_.emplace(optimizer);
            break;
        case TResultsFormat::Csv: // the table holds only the figures: a note goes with the messages
            PrintResultsCsv(out_, optimizer);
            for (const std::string& note : optimizer.Notes) {
                errors_ << "note: " << NotesText({note}) << '\n';
            }
            break;
        }
    }

    // The results for the JSON document, once shown.
    const std::optional<TResultFigures>& Figures() const { return figures_; }

private:
    TResultsFormat format_;
    std::ostream& out_;
    std::ostream& errors_;
    std::optional<TResultFigures> figures_;
};

void WriteMessagesJson(TJsonWriter& writer, const TCliMessages& messages) {
    writer.BeginArray();
    for (const TCliMessage& message : messages.Shown()) {
        writer.BeginObject();
        writer.String("kind", MessageKindName(message.Kind));
        writer.String("text", message.Text);
        writer.End();
    }
    writer.End();
}

// The outcome, the messages, then the goal: the optimizer's own with its figures when it
// succeeded, else the portfolio's.
void WriteAnalysisJson(std::ostream& out, const TAnalyzeOutcome& outcome, const TCliMessages& messages,
                       const TAssetInfo& goal, const std::optional<TResultFigures>& figures) {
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
    if (figures) {
        WriteResultsJson(writer, *figures);
    } else {
        writer.Key("goal");
        WriteAssetInfoJson(writer, goal);
    }
    writer.End();
}

} // namespace

bool CollectGoalAsShown(TPortfolioInfo& portfolio) {
    TAssetInfoList presets = CreateGoalPresets();
    const TGoalView shown = GoalViewAfterShowing(portfolio.Goal, presets);
    portfolio.Goal.Name = shown.ButtonName;
    portfolio.Goal.Stocks = Extended(shown.Stocks);
    portfolio.Goal.Bonds = Extended(shown.Bonds);
    portfolio.Goal.Cash = Extended(shown.Cash);
    return shown.AllocationError;
}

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
    const bool allocationError = CollectGoalAsShown(portfolio);
    TCliMessages messages(errors);
    TPrintingView view(format, out, errors);
    const TAnalyzeOutcome outcome = AnalyzePortfolio(portfolio, allocationError, messages, view);
    if (format == TResultsFormat::Json) {
        WriteAnalysisJson(out, outcome, messages, portfolio.Goal, view.Figures());
    }
    return ExitStatusOf(outcome);
}
