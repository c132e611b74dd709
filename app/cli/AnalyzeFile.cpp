#include "AnalyzeFile.h"

#include <optional>

#include "CliCommand.h"
#include "CliMessages.h"
#include "PortfolioJson.h"
#include "ResultsText.h"
#include "logic/GoalView.h"

namespace {

// The window's part of the command: there is no focus to move, and the results are printed, as
// text at once, or kept for the JSON document, which begins with the outcome.
class TPrintingView : public IAnalyzeView {
public:
    TPrintingView(bool json, std::ostream& out) : json_(json), out_(out) {}

    void FocusInvestedField() override {}
    void FocusFundList() override {}
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        if (json_) {
            figures_.emplace(optimizer);
        } else {
            PrintResults(out_, optimizer);
        }
    }

    // The results for the JSON document, once shown.
    const std::optional<TResultFigures>& Figures() const { return figures_; }

private:
    bool json_;
    std::ostream& out_;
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

int AnalyzeAndPrint(TPortfolioInfo& portfolio, bool json, std::ostream& out, std::ostream& errors) {
    const bool allocationError = CollectGoalAsShown(portfolio);
    TCliMessages messages(errors);
    TPrintingView view(json, out);
    const TAnalyzeOutcome outcome = AnalyzePortfolio(portfolio, allocationError, messages, view);
    if (json) {
        WriteAnalysisJson(out, outcome, messages, portfolio.Goal, view.Figures());
    }
    return ExitStatusOf(outcome);
}
