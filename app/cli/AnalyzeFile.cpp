#include "AnalyzeFile.h"

#include "CliCommand.h"
#include "CliMessages.h"
#include "PortfolioJson.h"
#include "ResultsCsv.h"
#include "ResultsText.h"
#include "logic/GoalView.h"
#include "logic/ResultTexts.h"

namespace {

// The window's part of the command: there is no focus to move, and the results are printed.
class TPrintingView : public IAnalyzeView {
public:
    TPrintingView(TResultsFormat format, std::ostream& out, std::ostream& errors, TJson& document)
        : format_(format), out_(out), errors_(errors), document_(document) {}

    void FocusInvestedField() override {}
    void FocusFundList() override {}
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        switch (format_) {
        case TResultsFormat::Text:
            PrintResults(out_, optimizer);
            break;
        case TResultsFormat::Json:
            AddResultsJson(document_, optimizer);
            break;
        case TResultsFormat::Csv: // the table holds only the figures: a note goes with the messages
            PrintResultsCsv(out_, optimizer);
            for (const std::string& note : optimizer.Notes) {
                errors_ << "note: " << NotesText({note}) << '\n';
            }
            break;
        }
    }

private:
    TResultsFormat format_;
    std::ostream& out_;
    std::ostream& errors_;
    TJson& document_;
};

TJson MessagesJson(const TCliMessages& messages) {
    TJson shown = TJson::array();
    for (const TCliMessage& message : messages.Shown()) {
        shown.push_back({{"kind", MessageKindName(message.Kind)}, {"text", message.Text}});
    }
    return shown;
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
    TJson results = TJson::object();
    TPrintingView view(format, out, errors, results);
    const TAnalyzeOutcome outcome = AnalyzePortfolio(portfolio, allocationError, messages, view);
    if (format == TResultsFormat::Json) {
        TJson document = TJson::object();
        if (!outcome.Refused) {
            document["result"] = outcome.Result;
        }
        if (outcome.Objective) { // the solver ran
            document["status"] = outcome.SolverStatus;
            document["objective"] = JsonNumber(*outcome.Objective);
        }
        document["messages"] = MessagesJson(messages);
        document["goal"] = AssetInfoToJson(portfolio.Goal);
        document.update(results); // the optimizer's own goal and its figures, when it succeeded
        WriteJson(out, document);
    }
    return ExitStatusOf(outcome);
}
