// kestova-cli analyze FILE.prt [--json]: the analysis the main window runs right after opening
// the file and pressing its analyze button.
#include <iostream>
#include <memory>

#include "AnalyzeFile.h"
#include "CliCommand.h"
#include "CliMessages.h"
#include "PortfolioFiles.h"
#include "PortfolioJson.h"
#include "ResultsText.h"
#include "logic/AnalyzeCommand.h"

namespace {

// The window's part of the command: there is no focus to move, and the results are printed.
class TPrintingView : public IAnalyzeView {
public:
    TPrintingView(bool json, TJson& document) : json_(json), document_(document) {}

    void FocusInvestedField() override {}
    void FocusFundList() override {}
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        if (json_) {
            AddResultsJson(document_, optimizer);
        } else {
            PrintResults(std::cout, optimizer);
        }
    }

private:
    bool json_;
    TJson& document_;
};

TJson MessagesJson(const TCliMessages& messages) {
    TJson shown = TJson::array();
    for (const TCliMessage& message : messages.Shown()) {
        shown.push_back({{"kind", MessageKindName(message.Kind)}, {"text", message.Text}});
    }
    return shown;
}

int Analyze(const std::string& path, bool json) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(path, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    const bool allocationError = CollectGoalAsShown(portfolio);

    TCliMessages messages(std::cerr);
    TJson results = TJson::object();
    TPrintingView view(json, results);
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
        WriteJson(std::cout, document);
    }
    return ExitStatusOf(outcome);
}

[[maybe_unused]] const bool registered =
    RegisterCommand("analyze", "Analyse a portfolio file as the main window's analyze button does",
                    [](CLI::App& command) -> TCommandRun {
                        auto path = std::make_shared<std::string>();
                        auto json = std::make_shared<bool>(false);
                        command.add_option("file", *path, "The portfolio file (.prt)")->required();
                        command.add_flag("--json", *json, "Print every figure of the analysis exactly, as JSON");
                        return [path, json] { return Analyze(*path, *json); };
                    });

} // namespace
