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
    TPrintingView(bool json, std::ostream& out, TJson& document, const TSolvedOutput& solved, IMessages& messages)
        : json_(json), out_(out), document_(document), solved_(solved), messages_(messages) {}

    void FocusInvestedField() override {}
    void FocusFundList() override {}
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        if (json_) {
            solved_.Json(document_, optimizer, messages_);
        } else {
            solved_.Text(out_, optimizer, messages_);
        }
    }

private:
    bool json_;
    std::ostream& out_;
    TJson& document_;
    const TSolvedOutput& solved_;
    IMessages& messages_;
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
        .Json = [](TJson& document, const TPortfolioOptimizer& optimizer,
                   IMessages&) { AddResultsJson(document, optimizer); }};
    return AnalyzeAndPrint(portfolio, format == TResultsFormat::Json, out, errors, results);
}

int AnalyzeAndPrint(TPortfolioInfo& portfolio, bool json, std::ostream& out, std::ostream& errors,
                    const TSolvedOutput& solved) {
    const bool allocationError = CollectGoalAsShown(portfolio);
    TCliMessages messages(errors);
    TJson results = TJson::object();
    TPrintingView view(json, out, results, solved, messages);
    const TAnalyzeOutcome outcome = AnalyzePortfolio(portfolio, allocationError, messages, view);
    if (json) {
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
