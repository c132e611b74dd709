#include "logic/AnalyzeCommand.h"

#include <memory>

#include "portfolio/HelpTopics.h"

namespace {

constexpr const char* AmountMessage = "Please enter an investment amount greater than $1.";
constexpr const char* MinimumTotalMessage =
    "The total required minimum investment of all funds\r"
    "is more than the amount you are investing.";
constexpr const char* AllocationMessage = "Your overall asset allocation must equal 100%";
constexpr const char* NoOptimumMessage =
    "There was an error in the analysis.  Please see the help text\r"
    "for possible causes of this error.  Also check that:\r"
    "      1. ...Your mutual funds help meet your allocation goal.\r"
    "      2. ...You have enough money to distribute among all your mutual funds.\r"
    "      3. ...You may have a minimum investment set that violates your goal.";
constexpr const char* TooFewFundsMessage =
    "You must have at least 2 selected funds to perform an analysis.\r"
    "Add mutual funds to your portfolio or make active existing funds.";

// The first three checks exclude one another; CheckMinimums follows whatever they found.
bool PassesChecks(const TPortfolioInfo& portfolio, bool allocationError, IMessages& messages, IAnalyzeView& view) {
    bool mayGoOn = true;
    const Extended total = portfolio.TotalInvestment();
    if (!(total > 1.0L)) {
        messages.Show(TMsgKind::Warning, AmountMessage, TMsgButtons::OKHelp, HelpTopics::InvestmentAmounts);
        view.FocusInvestedField();
        mayGoOn = false;
    } else if (portfolio.Funds.MinimumTotal() > total) {
        messages.Show(TMsgKind::Warning, MinimumTotalMessage, TMsgButtons::OK, NoHelpTopic);
        view.FocusFundList();
        mayGoOn = false;
    } else if (allocationError) {
        messages.Show(TMsgKind::Warning, AllocationMessage, TMsgButtons::OK, NoHelpTopic);
        mayGoOn = false;
    }
    if (!portfolio.CheckMinimums(messages)) {
        mayGoOn = false;
    }
    return mayGoOn;
}

// The deviation step reads a goal share of Epsilon as zero; a real zero would leave its asset
// class no room at all.
void ReplaceZeroShares(TAssetInfo& goal) {
    for (Real6* share : {&goal.Stocks, &goal.Bonds, &goal.Cash}) {
        if (*share == 0.0L) {
            *share = Epsilon;
        }
    }
}

} // namespace

TAnalyzeOutcome AnalyzePortfolio(TPortfolioInfo& portfolio, bool allocationError, IMessages& messages,
                                 IAnalyzeView& view) {
    TAnalyzeOutcome outcome;
    if (!PassesChecks(portfolio, allocationError, messages, view)) {
        outcome.Refused = true;
        return outcome;
    }
    ReplaceZeroShares(portfolio.Goal);

    auto optimizer = std::make_unique<TPortfolioOptimizer>(messages);
    optimizer->Portfolio.Assign(portfolio);
    outcome.Result = optimizer->Run();
    outcome.SolverStatus = optimizer->Solver.Status;
    if (optimizer->Solver.Tableau.ColCount > 0) {
        outcome.Objective = optimizer->Solver.Tableau.Get(1, 1);
    }

    switch (outcome.Result) {
    case TPortfolioOptimizer::ResultSolved:
        view.ShowResults(*optimizer);
        break;
    case TPortfolioOptimizer::ResultNoOptimum:
        messages.Show(TMsgKind::Error, NoOptimumMessage, TMsgButtons::OKHelp, HelpTopics::AnalysisErrors);
        break;
    case TPortfolioOptimizer::ResultTooFewFunds:
        messages.Show(TMsgKind::Warning, TooFewFundsMessage, TMsgButtons::OKHelp, HelpTopics::SelectedFunds);
        break;
    default:
        break;
    }
    return outcome;
}
