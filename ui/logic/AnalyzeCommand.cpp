// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/AnalyzeCommand.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "logic/LimitTexts.h"
#include "optimizer/AllocationModel.h"
#include "optimizer/HoldingsPlan.h"
#include "optimizer/SimplexAnswer.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/HelpTopics.h"
#include "portfolio/NumberFormat.h"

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

int SelectedCount(const TFundInfoList& funds) {
    int selected = 0;
    for (int i = 0; i < funds.Count(); ++i) {
        selected += funds.Items(i).Selected ? 1 : 0;
    }
    return selected;
}

// The optimizer's tableau grows with the square of the selected funds: a portfolio beyond the
// limit is refused before anything is built for it.
bool FitsAnalysis(const TPortfolioInfo& portfolio, IMessages& messages) {
    const int selected = SelectedCount(portfolio.Funds);
    if (selected <= MaxAnalysedFunds) {
        return true;
    }
    messages.Show(TMsgKind::Warning,
                  "An analysis can take at most " + FormatFloat(",0", MaxAnalysedFunds) +
                      " selected funds; this portfolio has " + FormatFloat(",0", selected) +
                      ".\rMake some of the funds inactive to perform an analysis.",
                  TMsgButtons::OKHelp, HelpTopics::SelectedFunds);
    return false;
}

bool HoldsShares(const TAssetInfo& split, TField field) {
    const auto share = [field](Real6 value) { return FieldHolds(field, FromReal6(value)); };
    return share(split.Stocks) && share(split.Bonds) && share(split.Cash);
}

// The first of a selected fund's return, shares and minimum that its field does not take, and a
// split that does not total 100 percent, which the fund editor refuses.
std::optional<std::string> OutOfRangeValue(const TFundInfo& fund) {
    const std::string name = fund.Name.str();
    if (!FieldHolds(TField::FundReturn, fund.Return)) {
        return OutsideRangeMessage(TField::FundReturn, name);
    }
    if (!HoldsShares(fund.Allocation, TField::FundShare)) {
        return OutsideRangeMessage(TField::FundShare, name);
    }
    if (!IsHundredPercent(fund.Allocation.Total())) {
        return "The asset allocation of \"" + name + "\" must total 100%.";
    }
    if (fund.HasMinimum && !FieldHolds(TField::FundMinimum, FromReal6(fund.Minimum))) {
        return OutsideRangeMessage(TField::FundMinimum, name);
    }
    return std::nullopt;
}

// A fund takes part in the analysis when it is ticked or holds something: a held fund that is not
// ticked is kept at its holding (or sold), its money at its return and in its classes.
bool TakesPart(const TFundInfo& fund) { return fund.Selected || fund.Held > 0; }

// A value no field of the program takes (a damaged or foreign file) would be analysed as it
// stands and give a plainly wrong result: a minimum of -1E38 leaves no precision for the others,
// a return of 1E86 overflows the solver, a split of 90/20/0 places 110 % of a fund's money.
// Refuses a portfolio with an amount, a goal share, or a return, share, split or minimum of a
// fund that takes part that the fields do not take, naming the first one.
std::optional<std::string> OutOfRangeValue(const TPortfolioInfo& portfolio) {
    if (!FieldHolds(TField::Invested, portfolio.Invested)) {
        return OutsideRangeMessage(TField::Invested);
    }
    if (!FieldHolds(TField::ToInvest, portfolio.ToInvest)) {
        return OutsideRangeMessage(TField::ToInvest);
    }
    if (!HoldsShares(portfolio.Goal, TField::GoalShare)) {
        return OutsideRangeMessage(TField::GoalShare);
    }
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        if (TakesPart(fund)) {
            if (std::optional<std::string> value = OutOfRangeValue(fund)) {
                return value;
            }
        }
    }
    return std::nullopt;
}

std::string Money(Extended value) { return FormatFloat("$,0", value); }

// The caps are rows of the program like the goal's: where one is set, no optimum may be its doing,
// and the reasons listed name it too. Without caps the message is the one it always was.
std::string NoOptimumText(const TPortfolioInfo& portfolio) {
    std::string text = NoOptimumMessage;
    const std::string riskCap = FormatFloat("0.0", Extended(portfolio.MaxAverageRisk) / 10.0L);
    if (portfolio.MaxFundShare != 0 && portfolio.MaxAverageRisk != 0) {
        text +=
            "\r      4. ...Your caps on one fund's share and on the average risk may leave no plan that meets "
            "your goal.";
    } else if (portfolio.MaxFundShare != 0) {
        text += "\r      4. ...Your " + std::to_string(portfolio.MaxFundShare) +
                " % cap on one fund's share may leave no plan that meets your goal.";
    } else if (portfolio.MaxAverageRisk != 0) {
        text += "\r      4. ...Your cap of " + riskCap + " on the average risk may leave no plan that meets your goal.";
    }
    return text;
}

// A fund whose split is unknown (0/0/0, as a position of a broker's statement without its asset
// classes comes in) puts its money in no asset class: the class caps would not see it. Refuses a
// portfolio while such a fund holds something, naming the first one.
bool HeldSplitsKnown(const TPortfolioInfo& portfolio, IMessages& messages) {
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        if (fund.Held > 0 && fund.Allocation.Stocks == 0.0L && fund.Allocation.Bonds == 0.0L &&
            fund.Allocation.Cash == 0.0L) {
            messages.Show(TMsgKind::Warning,
                          "The split of \"" + fund.Name.str() + "\", which holds " + Money(fund.Held) +
                              ", is unknown: its money would count in no asset class.\r"
                              "Set its split with Edit to perform an analysis.",
                          TMsgButtons::OKHelp, HelpTopics::Holdings);
            return false;
        }
    }
    return true;
}

bool HoldsFieldValues(const TPortfolioInfo& portfolio, IMessages& messages) {
    const std::optional<std::string> value = OutOfRangeValue(portfolio);
    if (value) {
        messages.Show(TMsgKind::Warning, *value + "\rCorrect it to perform an analysis.", TMsgButtons::OK, NoHelpTopic);
    }
    return !value;
}

// The first three checks exclude one another; CheckMinimums follows whatever they found, and
// CheckCaps comes last, when everything else passed.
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
    // Only once the amounts, minimums and goal are sound do the caps mean anything.
    return mayGoOn && portfolio.CheckCaps(messages);
}

// "What you hold already puts $52,000 in stocks, $2,000 more than your 40 % stocks share of the
// $130,000 total allows."
std::string OverCapText(const TClassOverCap& over, const TAssetInfo& goal) {
    const std::array<Real6, TAllocationModel::ClassCount> shares = {goal.Stocks, goal.Bonds, goal.Cash};
    const std::string name = AssetClassName(over.Class);
    return "What you hold already puts " + Money(over.Held) + " in " + name + ", " + Money(std::ceil(over.Excess())) +
           " more than your " + FormatFloat("0.# %", ShareAsSet(shares.at(std::size_t(over.Class)))) + " " + name +
           " share of " + Money(over.Cap) + " allows.";
}

// Holdings above a class's cap in Buy only: the message, and the least contribution.
std::optional<TNoPlan> HoldingsOverCaps(const TPortfolioInfo& portfolio, IMessages& messages) {
    const std::vector<TClassOverCap> over = ClassesOverTheirCaps(portfolio);
    if (over.empty()) {
        return std::nullopt;
    }
    TNoPlan noPlan{.LeastContribution = LeastContribution(portfolio, messages)};
    std::string text;
    for (const TClassOverCap& cap : over) {
        text += OverCapText(cap, portfolio.Goal) + "\r";
    }
    text += "There is no plan that only buys. ";
    if (noPlan.LeastContribution) {
        text += "With " + Money(*noPlan.LeastContribution) + " still to invest (in place of " +
                Money(portfolio.ToInvest) + ") there is one; or allow selling.";
    } else {
        text += "No amount to invest up to " + Money(LargestAmount) + " gives one: allow selling, or change the goal.";
    }
    messages.Show(TMsgKind::Warning, text, TMsgButtons::OKHelp, HelpTopics::Planning);
    return noPlan;
}

// The goal's shares as the analysis runs with them (AnalysedShare).
struct TGoalShares {
    Real6 Stocks, Bonds, Cash;

    static TGoalShares Analysed(const TAssetInfo& goal) {
        return {AnalysedShare(goal.Stocks), AnalysedShare(goal.Bonds), AnalysedShare(goal.Cash)};
    }
    // Copying shares cannot fail, so this may come after everything else.
    void StoreIn(TAssetInfo& goal) const noexcept {
        goal.Stocks = Stocks;
        goal.Bonds = Bonds;
        goal.Cash = Cash;
    }
};

} // namespace

TAnalyzeOutcome AnalyzePortfolio(TPortfolioInfo& portfolio, bool allocationError, IMessages& messages,
                                 IAnalyzeView& view) {
    TAnalyzeOutcome outcome;
    portfolio.TakeInvestedFromHoldings();
    if (!FitsAnalysis(portfolio, messages) || !HeldSplitsKnown(portfolio, messages) ||
        !HoldsFieldValues(portfolio, messages) || !PassesChecks(portfolio, allocationError, messages, view)) {
        outcome.Refused = true;
        return outcome;
    }
    outcome.NoPlan = HoldingsOverCaps(portfolio, messages);
    if (outcome.NoPlan) {
        outcome.Refused = true;
        return outcome;
    }
    const TGoalShares analysedShares = TGoalShares::Analysed(portfolio.Goal);

    auto optimizer = std::make_unique<TPortfolioOptimizer>(messages);
    optimizer->Load(portfolio);
    analysedShares.StoreIn(optimizer->Portfolio.Goal);
    outcome.Result = optimizer->Run();
    const TSimplexAnswer answer(optimizer->Solver);
    outcome.SolverStatus = answer.Status;
    if (answer.Objective) {
        outcome.Objective = *answer.Objective;
    }

    switch (outcome.Result) {
    case TPortfolioOptimizer::ResultSolved:
        view.ShowResults(*optimizer);
        break;
    case TPortfolioOptimizer::ResultNoOptimum:
        messages.Show(TMsgKind::Error, NoOptimumText(portfolio), TMsgButtons::OKHelp, HelpTopics::AnalysisErrors);
        break;
    case TPortfolioOptimizer::ResultTooFewFunds:
        messages.Show(TMsgKind::Warning, TooFewFundsMessage, TMsgButtons::OKHelp, HelpTopics::SelectedFunds);
        break;
    default:
        break;
    }
    // The portfolio keeps the shares the analysis used; only a command that ends normally gets
    // here, so an error raised on the way leaves the portfolio as it was.
    analysedShares.StoreIn(portfolio.Goal);
    return outcome;
}
