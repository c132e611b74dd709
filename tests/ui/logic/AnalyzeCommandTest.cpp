// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/AnalyzeCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "PortfolioDifference.h"
#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "portfolio/HelpTopics.h"

namespace {

// The expected texts are compared character by character, with \r as the line break, so a change
// of wording in the command has to be repeated here.
const std::string AmountMessage = "Please enter an investment amount greater than $1.";
const std::string MinimumTotalMessage =
    "The total required minimum investment of all funds\ris more than the amount you are investing.";
const std::string AllocationMessage = "Your overall asset allocation must equal 100%";
const std::string TooFewFundsMessage =
    "You must have at least 2 selected funds to perform an analysis.\r"
    "Add mutual funds to your portfolio or make active existing funds.";
const std::string MinimumsSummaryMessage =
    "Some of the funds have minimum investment amounts which should be set\r"
    "lower or disabled in order for them to meet the allocation goals.";

// What the window would have done, in order, and what it saw of the optimizer.
class TRecordingView : public IAnalyzeView {
public:
    // Focus moves and results share one list, so a single comparison proves both which calls were
    // made and that no others were.
    std::vector<std::string> Calls;
    // Copies taken inside ShowResults, because the optimizer is handed to the view only for that
    // call and the tests look at it afterwards.
    TPortfolioInfo SeenPortfolio;
    std::vector<Extended> SeenAmounts;
    bool FailsToShow = false;

    void FocusInvestedField() override { Calls.push_back("focus invested"); }
    void FocusFundList() override { Calls.push_back("focus funds"); }
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        // Recorded before the throw, so a test with FailsToShow can still tell that the command
        // got as far as showing results.
        Calls.push_back("results");
        if (FailsToShow) {
            throw std::bad_alloc();
        }
        SeenPortfolio.Assign(optimizer.Portfolio);
        for (int i = 0; i < optimizer.Amounts.Count(); ++i) {
            SeenAmounts.push_back(optimizer.Amounts.Items(i).Value);
        }
    }
};

// GoogleTest builds a new fixture object for each test, so the messages, the view and the
// portfolio start out unused and nothing carries over from one test or parameter row to the next.
class AnalyzeCommandTest : public ::testing::Test {
protected:
    TRecordingMessages messages;
    TRecordingView view;
    TPortfolioInfo portfolio;

    // The allocation error is the caller's word and is not derived from the portfolio here:
    // passing true has even a portfolio with a good goal refused.
    TAnalyzeOutcome Analyze(bool allocationError = false) {
        return AnalyzePortfolio(portfolio, allocationError, messages, view);
    }

    void ExpectMessage(std::size_t index, TMsgKind kind, const std::string& text, TMsgButtons buttons,
                       int helpTopic) const {
        // Guards the index below. A failed ASSERT in a helper returns from the helper only and the
        // calling test runs on, which is why callers with a fixed number of messages assert that
        // number themselves.
        ASSERT_LT(index, messages.Shown.size());
        const TShownMessage& shown = messages.Shown[index];
        EXPECT_EQ(shown.Kind, kind);
        EXPECT_EQ(shown.Text, text);
        EXPECT_EQ(shown.Buttons, buttons);
        EXPECT_EQ(shown.HelpTopic, helpTopic);
    }

    // 1000 dollars, all in stocks, over two stock funds with the given minimums.
    void FillStockPortfolio(Extended firstMinimum, Extended secondMinimum) {
        // The goal is all stocks and both funds are all stocks, so any division of the $1,000
        // meets the goal and the minimums alone can stand in the way. First has the higher return
        // and gets whatever the minimum of Second leaves free.
        portfolio.Invested = 1000;
        SetGoal(portfolio, 100.0L, 0.0L, 0.0L);
        AddFund(portfolio, "First", 10.0, 100.0L, 0.0L, 0.0L, firstMinimum);
        AddFund(portfolio, "Second", 8.0, 100.0L, 0.0L, 0.0L, secondMinimum);
    }
};

TEST_F(AnalyzeCommandTest, FourFundExampleShowsTheResults) {
    FillFourFundExample(portfolio);

    TAnalyzeOutcome outcome = Analyze();

    EXPECT_FALSE(outcome.Refused);
    EXPECT_EQ(outcome.Result, 0);
    EXPECT_EQ(outcome.SolverStatus, 0);
    // An ASSERT, because the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(outcome.Objective.has_value());
    EXPECT_NEAR(double(*outcome.Objective), 810.0, 1e-6);
    EXPECT_EQ(view.Calls, std::vector<std::string>{"results"});
    // The amounts are compared exactly, while the objective above has a tolerance of 1e-6. They
    // add up to 10,000, and the fund that gets nothing still has its entry of 0, so the indexes
    // keep matching the funds.
    EXPECT_EQ(view.SeenAmounts, (std::vector<Extended>{6000.0L, 3000.0L, 1000.0L, 0.0L}));
    EXPECT_TRUE(messages.Shown.empty());
}

// The check is on the sum of the two fields, not on either one: 1 + 0 is refused, while 0 + 2 and
// 1 + 1 pass.
struct TAmountCase {
    std::int32_t Invested;
    std::int32_t ToInvest;
    bool Refused;
};

class AmountCheckTest : public AnalyzeCommandTest, public ::testing::WithParamInterface<TAmountCase> {};

TEST_P(AmountCheckTest, NeedsMoreThanOneDollar) {
    FillFourFundExample(portfolio, 0.0L);
    // A minimum left in force could exceed a total of $2, and the accepted rows would then be
    // refused for the minimum total instead.
    portfolio.Funds.Items(2).HasMinimum = false;
    portfolio.Invested = GetParam().Invested;
    portfolio.ToInvest = GetParam().ToInvest;

    TAnalyzeOutcome outcome = Analyze();

    EXPECT_EQ(outcome.Refused, GetParam().Refused);
    if (GetParam().Refused) {
        ASSERT_EQ(messages.Shown.size(), 1u);
        ExpectMessage(0, TMsgKind::Warning, AmountMessage, TMsgButtons::OKHelp, 47);
        // The focus goes to the invested field even in the row where the amount stands in the
        // other one, 0 invested and 1 to invest.
        EXPECT_EQ(view.Calls, std::vector<std::string>{"focus invested"});
    } else {
        EXPECT_TRUE(messages.Shown.empty());
        EXPECT_EQ(view.Calls, std::vector<std::string>{"results"});
    }
}

INSTANTIATE_TEST_SUITE_P(Totals, AmountCheckTest,
                         ::testing::Values(TAmountCase{0, 1, true}, TAmountCase{1, 0, true}, TAmountCase{0, 0, true},
                                           TAmountCase{0, 2, false}, TAmountCase{1, 1, false}));

TEST_F(AnalyzeCommandTest, MinimumTotalEqualToTheTotalPasses) {
    // 600 + 400 is exactly the 1,000 invested, so the check must refuse only a larger sum. The
    // minimums then use up all the money and leave one possible plan, which is why the amounts can
    // be compared exactly.
    FillStockPortfolio(600.0L, 400.0L);

    TAnalyzeOutcome outcome = Analyze();

    EXPECT_FALSE(outcome.Refused);
    EXPECT_EQ(outcome.Result, 0);
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(view.SeenAmounts, (std::vector<Extended>{600.0L, 400.0L}));
}

TEST_F(AnalyzeCommandTest, MinimumTotalOneDollarOverIsRefusedAndMinimumsStillChecked) {
    // 600 + 401 = 1,001 against 1,000 invested, the smallest whole-dollar excess.
    FillStockPortfolio(600.0L, 401.0L);

    TAnalyzeOutcome outcome = Analyze();

    EXPECT_TRUE(outcome.Refused);
    // The refusal does not end the command: the check of the minimums still runs and adds its own
    // message after the first. The focus moves only once, for the refusal.
    ASSERT_EQ(messages.Shown.size(), 2u);
    ExpectMessage(0, TMsgKind::Warning, MinimumTotalMessage, TMsgButtons::OK, NoHelpTopic);
    ExpectMessage(1, TMsgKind::Warning, MinimumsSummaryMessage, TMsgButtons::OKHelp, 43);
    EXPECT_EQ(view.Calls, std::vector<std::string>{"focus funds"});
}

TEST_F(AnalyzeCommandTest, AllocationErrorIsRefusedWithoutMovingTheFocus) {
    FillFourFundExample(portfolio);

    // The portfolio is the one that gives results in FourFundExampleShowsTheResults, so the flag
    // alone causes the refusal.
    TAnalyzeOutcome outcome = Analyze(true);

    EXPECT_TRUE(outcome.Refused);
    ASSERT_EQ(messages.Shown.size(), 1u);
    ExpectMessage(0, TMsgKind::Warning, AllocationMessage, TMsgButtons::OK, NoHelpTopic);
    EXPECT_TRUE(view.Calls.empty());
}

TEST_F(AnalyzeCommandTest, OnlyTheFirstFailingCheckSpeaks) {
    FillStockPortfolio(600.0L, 400.0L);
    // With $1 invested three checks would fail: the amount, the minimum total (1,000 against 1)
    // and the allocation flag passed below. Only the first of them may speak.
    portfolio.Invested = 1;

    TAnalyzeOutcome outcome = Analyze(true);

    EXPECT_TRUE(outcome.Refused);
    ASSERT_EQ(messages.Shown.size(), 2u); // the amount, then CheckMinimums; not the minimum total or the allocation
    ExpectMessage(0, TMsgKind::Warning, AmountMessage, TMsgButtons::OKHelp, 47);
    // Only the start of the text is compared. A text without the name fails as well, since find
    // then returns npos and not 0.
    EXPECT_EQ(messages.Shown[1].Text.find("\"First\""), 0u);
    EXPECT_EQ(view.Calls, std::vector<std::string>{"focus invested"});
}

TEST_F(AnalyzeCommandTest, EmptyAmountsWithAMinimumGiveTwoMessages) {
    // Invested and ToInvest are left as a new portfolio has them, which the amount check refuses
    // as it does a total of 0.
    SetGoal(portfolio, 80.0L, 20.0L, 0.0L);
    AddFund(portfolio, "Steady", 7.0, 60.0L, 30.0L, 10.0L, 500.0L);

    TAnalyzeOutcome outcome = Analyze();

    EXPECT_TRUE(outcome.Refused);
    ASSERT_EQ(messages.Shown.size(), 2u);
    ExpectMessage(0, TMsgKind::Warning, AmountMessage, TMsgButtons::OKHelp, 47);
    // With a single fund to name, the message is in the singular and gives the fund's name;
    // MinimumsSummaryMessage is the wording for several funds.
    ExpectMessage(1, TMsgKind::Warning,
                  "\"Steady\" has a minimum investment amount which should be set\r"
                  "lower or disabled in order for it to meet the allocation goals.",
                  TMsgButtons::OKHelp, 43);
    EXPECT_EQ(view.Calls, std::vector<std::string>{"focus invested"});
    EXPECT_EQ(Extended(portfolio.Goal.Cash), 0.0L); // refused before the shares are touched
}

TEST_F(AnalyzeCommandTest, ZeroGoalShareBecomesEpsilonInTheGivenPortfolio) {
    portfolio.Invested = 10000;
    portfolio.Goal.Name = "Growth";
    SetGoal(portfolio, 80.0L, 20.0L, 0.0L);
    AddFund(portfolio, "Stocks", 10.0, 100.0L, 0.0L, 0.0L);
    // The last argument leaves this fund unticked. At a return of 30 against 10 it would take the
    // whole stock share if it were counted, so the amounts expected below also prove that it is
    // not.
    AddFund(portfolio, "Left out", 30.0, 100.0L, 0.0L, 0.0L, std::nullopt, false);
    AddFund(portfolio, "Bonds", 5.0, 0.0L, 100.0L, 0.0L);

    TAnalyzeOutcome outcome = Analyze();

    EXPECT_EQ(outcome.Result, 0);
    // The command writes Epsilon into the caller's own portfolio, not just into the optimizer's
    // copy. The bytes are compared so that the stored value must be Epsilon itself and not merely
    // something near it.
    EXPECT_EQ(portfolio.Goal.Cash.Bytes(), Epsilon.Bytes());
    EXPECT_EQ(Extended(portfolio.Goal.Stocks), 80.0L);
    EXPECT_EQ(Extended(portfolio.Goal.Bonds), 20.0L);
    EXPECT_EQ(portfolio.Funds.Count(), 3); // the optimizer dropped the unselected fund from its copy only
    EXPECT_EQ(view.SeenPortfolio.Funds.Count(), 2);
    EXPECT_EQ(view.SeenPortfolio.Goal.Cash.Bytes(), Epsilon.Bytes());
    // 80 % and 20 % of 10,000. The tiny cash share does not show in the amounts, and the list has
    // two entries because the unticked fund is gone from the optimizer's portfolio.
    EXPECT_EQ(view.SeenAmounts, (std::vector<Extended>{8000.0L, 2000.0L}));
}

class TooFewFundsTest : public AnalyzeCommandTest, public ::testing::WithParamInterface<int> {};

TEST_P(TooFewFundsTest, OneOrNoTickedFundGivesTheFundsMessage) {
    FillFourFundExample(portfolio);
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        // Ticks the first GetParam() funds: with 1 only the first one, with 0 none.
        portfolio.Funds.Items(i).Selected = i < GetParam();
    }

    TAnalyzeOutcome outcome = Analyze();

    // Too few funds is not a refusal: Refused stays false and Result is 2. A caller that looks at
    // Refused alone would take this run for one with results, so Result or Objective has to be
    // read too.
    EXPECT_FALSE(outcome.Refused);
    EXPECT_EQ(outcome.Result, 2);
    EXPECT_FALSE(outcome.Objective.has_value());
    ASSERT_EQ(messages.Shown.size(), 1u);
    ExpectMessage(0, TMsgKind::Warning, TooFewFundsMessage, TMsgButtons::OKHelp, 7);
    EXPECT_TRUE(view.Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(OneOrNone, TooFewFundsTest, ::testing::Values(1, 0));

// A fund without any split would take any amount at its return, and the solver would find the
// program unbounded: such a fund is refused, as the fund editor refuses it, before anything runs.
TEST_F(AnalyzeCommandTest, FundWithoutSplitIsRefusedBeforeTheSolverFindsNoOptimum) {
    FillFourFundExample(portfolio);
    // The shares 0/0/0 total 0 instead of 100. No held amount is set for this fund, so the message
    // is the general one about the total and not UnknownSplit, which speaks of the money a fund
    // holds.
    AddFund(portfolio, "Nowhere", 12.0, 0.0L, 0.0L, 0.0L);

    TAnalyzeOutcome outcome = Analyze();

    EXPECT_TRUE(outcome.Refused);
    EXPECT_FALSE(outcome.Objective);
    ASSERT_EQ(messages.Shown.size(), 1u);
    ExpectMessage(0, TMsgKind::Warning,
                  "The asset allocation of \"Nowhere\" must total 100%.\rCorrect it to perform an analysis.",
                  TMsgButtons::OK, NoHelpTopic);
    EXPECT_TRUE(view.Calls.empty());
}

// Where a cap is set and no optimum is found, the reasons listed name the caps as well. $1,000
// all in stocks: First (score 6) must take its $500 minimum and Second (score 1) the rest, an
// average of 3.5, so a risk cap of 2.0 leaves no plan; without it the plan is found.
struct TCapNoOptimumCase {
    const char* Name;
    // In percent, where 0 sets no cap: the row with 0 expects a reason that names the risk cap
    // alone.
    int MaxFundShare;
    std::string LastReason; // empty: the portfolio is analysed
    friend void PrintTo(const TCapNoOptimumCase& row, std::ostream* out) { *out << row.Name; }
};

class CapNoOptimumTest : public AnalyzeCommandTest, public ::testing::WithParamInterface<TCapNoOptimumCase> {};

TEST_P(CapNoOptimumTest, TheReasonsNameTheCaps) {
    // The minimum of 500 is half of the 1,000 invested, which gives the average risk (500 x 6 +
    // 500 x 1) / 1,000 = 3.5 at best.
    FillStockPortfolio(500, 0);
    portfolio.Funds.Items(0).HasMinimum = true;
    portfolio.Funds.Items(0).RiskScore = 6;
    portfolio.Funds.Items(1).RiskScore = 1;
    portfolio.MaxFundShare = GetParam().MaxFundShare;
    // The cap is held in tenths: 20 is the 2.0 of the expected message.
    portfolio.MaxAverageRisk = 20;

    Analyze();

    ASSERT_EQ(messages.Shown.size(), 1u);
    // The first three reasons are the same for both rows; only the fourth depends on which caps
    // are set, so the row supplies that one.
    const std::string reasons =
        "There was an error in the analysis.  Please see the help text\r"
        "for possible causes of this error.  Also check that:\r"
        "      1. ...Your mutual funds help meet your allocation goal.\r"
        "      2. ...You have enough money to distribute among all your mutual funds.\r"
        "      3. ...You may have a minimum investment set that violates your goal.\r";
    ExpectMessage(0, TMsgKind::Error, reasons + GetParam().LastReason, TMsgButtons::OKHelp, HelpTopics::AnalysisErrors);
    EXPECT_TRUE(view.Calls.empty());
}

// A cap of 60 % allows $600 in one fund, so the split of 500 and 500 keeps to it and the risk cap
// alone rules out a plan. The message still names both caps, because it lists the caps that are
// set and not the one to blame. The lambda turns Name into part of the test's name, for which
// GoogleTest needs unique names of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Caps, CapNoOptimumTest,
    ::testing::Values(
        TCapNoOptimumCase{"RiskCap", 0,
                          "      4. ...Your cap of 2.0 on the average risk may leave no plan that meets your goal."},
        TCapNoOptimumCase{"BothCaps", 60,
                          "      4. ...Your caps on one fund's share and on the average risk may leave no plan that "
                          "meets your goal."}),
    [](const auto& row) { return std::string(row.param.Name); });

struct THeldSplitCase {
    const char* Name;
    // Takes the portfolio as well as the fund, since one row changes the plan mode and the others
    // change the fund.
    std::function<void(TPortfolioInfo&, TFundInfo&)> Change; // of the plan example and its new fund
    std::string Message;                                     // empty: the portfolio is analysed
    // Also decides the buttons the test expects: a message with a topic has a Help button, one
    // without has OK only.
    int HelpTopic = NoHelpTopic;
    friend void PrintTo(const THeldSplitCase& row, std::ostream* out) { *out << row.Name; }
};

class HeldSplitTest : public AnalyzeCommandTest, public ::testing::WithParamInterface<THeldSplitCase> {};

// The $1,174 is the Held amount the test gives the fund, written with a thousands separator; the
// two have to be changed together.
const std::string UnknownSplit =
    "The split of \"Mystery Fund\", which holds $1,174, is unknown: its money would "
    "count in no asset class.\rSet its split with Edit to perform an analysis.";

// A fund that holds money counts in the class caps through its split: one whose split is unknown
// (0/0/0, as the holdings of a broker's statement bring in a fund without its asset classes), or
// does not total 100 %, would put its money in no class or in part of one, whether it is ticked or
// not and in either mode. Its return is the program's too. A fund that holds nothing and is not
// ticked takes no part.
TEST_P(HeldSplitTest, AFundThatHoldsMoneyNeedsItsSplit) {
    FillPlanExample(portfolio);
    AddFund(portfolio, "Mystery Fund", 7.0, 0.0L, 0.0L, 0.0L, std::nullopt, false);
    // The fund just added is the last in the list.
    TFundInfo& mystery = portfolio.Funds.Items(portfolio.Funds.Count() - 1);
    mystery.Held = 1174;
    // Runs after the fund is set up as unticked, with 0/0/0 and $1,174 held, so each row states
    // only how it differs from that. The first row changes nothing and is refused as it stands.
    GetParam().Change(portfolio, mystery);

    TAnalyzeOutcome outcome = Analyze();

    if (GetParam().Message.empty()) {
        EXPECT_FALSE(outcome.Refused);
        EXPECT_EQ(view.Calls, std::vector<std::string>{"results"});
    } else {
        EXPECT_TRUE(outcome.Refused);
        ASSERT_EQ(messages.Shown.size(), 1u);
        ExpectMessage(0, TMsgKind::Warning, GetParam().Message,
                      GetParam().HelpTopic == NoHelpTopic ? TMsgButtons::OK : TMsgButtons::OKHelp,
                      GetParam().HelpTopic);
        EXPECT_TRUE(view.Calls.empty());
    }
}

// The wording depends on the shares: 0/0/0 is called unknown and has a help topic, while 50/0/0 is
// a split that totals 50 and gets the general message without help. Holding nothing turns the same
// 0/0/0 into an accepted portfolio, as does completing the split to 100.
INSTANTIATE_TEST_SUITE_P(
    Holdings, HeldSplitTest,
    ::testing::Values(
        THeldSplitCase{"UnknownKeptInBuyOnly", [](TPortfolioInfo&, TFundInfo&) {}, UnknownSplit, 61},
        THeldSplitCase{"UnknownSoldWithSellingAllowed",
                       [](TPortfolioInfo& p, TFundInfo&) { p.PlanMode = TPlanMode::SellAllowed; }, UnknownSplit, 61},
        THeldSplitCase{"UnknownAndTicked", [](TPortfolioInfo&, TFundInfo& f) { f.Selected = true; }, UnknownSplit, 61},
        THeldSplitCase{"UnknownHoldingNothing", [](TPortfolioInfo&, TFundInfo& f) { f.Held = 0; }, ""},
        THeldSplitCase{"HalfASplit", [](TPortfolioInfo&, TFundInfo& f) { f.Allocation.Stocks = 50.0L; },
                       "The asset allocation of \"Mystery Fund\" must total 100%.\rCorrect it to perform an analysis."},
        THeldSplitCase{"ReturnOutOfRange",
                       [](TPortfolioInfo&, TFundInfo& f) {
                           // Completes the split, so that the return is the only thing left to
                           // refuse.
                           f.Allocation.Stocks = 100.0L;
                           // NaN compares false with everything, so a check written as "below -100
                           // or above 100" would let it pass. This row and NotANumberReturn hold
                           // the check to a form that refuses it.
                           f.Return = std::numeric_limits<double>::quiet_NaN();
                       },
                       "The return of \"Mystery Fund\" must lie between -100% and 100%.\rCorrect it to perform an "
                       "analysis."},
        THeldSplitCase{"Known", [](TPortfolioInfo&, TFundInfo& f) { f.Allocation.Stocks = 100.0L; }, ""}),
    [](const auto& row) { return std::string(row.param.Name); });

struct TSizeCase {
    const char* Name;
    int Selected;
    int Unselected;
    bool TooLarge;
    friend void PrintTo(const TSizeCase& row, std::ostream* out) { *out << row.Name; }
};

class PortfolioSizeTest : public AnalyzeCommandTest, public ::testing::WithParamInterface<TSizeCase> {};

// Only the selected funds count, and a portfolio over the limit hears of nothing else: no amount
// check, no optimizer.
TEST_P(PortfolioSizeTest, TooManySelectedFundsAreRefusedFirst) {
    // The ticked funds come first and the others after them. The limit row has 10,000 ticked and 1
    // unticked, 10,001 in all, and would fail if the command counted every fund.
    for (int i = 0; i < GetParam().Selected + GetParam().Unselected; ++i) {
        AddFund(portfolio, "Fund", 5.0, 100.0L, 0.0L, 0.0L, std::nullopt, i < GetParam().Selected);
    }

    TAnalyzeOutcome outcome = Analyze(); // no money: the amount check would refuse it

    // Both rows are refused, so Refused cannot tell them apart; the message does. At the limit the
    // amount check speaks, which shows that the size check let the portfolio through.
    EXPECT_TRUE(outcome.Refused);
    ASSERT_EQ(messages.Shown.size(), 1u);
    if (GetParam().TooLarge) {
        ExpectMessage(0, TMsgKind::Warning,
                      "An analysis can take at most 10,000 selected funds; this portfolio has 10,001.\r"
                      "Make some of the funds inactive to perform an analysis.",
                      TMsgButtons::OKHelp, 7);
        EXPECT_TRUE(view.Calls.empty());
    } else {
        ExpectMessage(0, TMsgKind::Warning, AmountMessage, TMsgButtons::OKHelp, 47);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, PortfolioSizeTest,
                         ::testing::Values(TSizeCase{"OneOver", MaxAnalysedFunds + 1, 0, true},
                                           TSizeCase{"AtTheLimit", MaxAnalysedFunds, 1, false}),
                         [](const auto& row) { return std::string(row.param.Name); });

// A failure while the results are shown (here an allocation that fails) reaches the caller, and
// the portfolio keeps its zero cash share (not Epsilon).
TEST_F(AnalyzeCommandTest, AnErrorReachesTheCallerAndLeavesThePortfolioAsItWas) {
    FillTwoFundGrowth(portfolio);
    TPortfolioInfo before;
    // A copy made before the run, because Analyze works on the fixture's portfolio directly.
    before.Assign(portfolio);
    view.FailsToShow = true;

    EXPECT_THROW(Analyze(), std::bad_alloc);

    // An empty text means no difference. After a run that succeeds the cash share would be
    // Epsilon, as in ZeroGoalShareBecomesEpsilonInTheGivenPortfolio, so the change must not be
    // left behind when the view throws.
    EXPECT_EQ(PortfolioDifference(before, portfolio), "");
    EXPECT_EQ(Extended(portfolio.Goal.Cash), 0.0L);
    // Shows that the exception came out of ShowResults, after the analysis, and not from an
    // earlier step.
    EXPECT_EQ(view.Calls, std::vector<std::string>{"results"});
}

struct TRangeCase {
    const char* Name;
    // Changes one thing, or a pair whose order of checking matters, in a portfolio that is
    // accepted without the change.
    std::function<void(TPortfolioInfo&)> Spoil;
    std::string Message; // empty: the portfolio is analysed
    friend void PrintTo(const TRangeCase& row, std::ostream* out) { *out << row.Name; }
};

class FieldRangeTest : public AnalyzeCommandTest, public ::testing::WithParamInterface<TRangeCase> {};

// These texts lack their last line, "Correct it to perform an analysis.", which the test appends
// because it is the same for each of them.
const std::string AmountsRange = "The amounts invested and to invest must lie between $0 and $9,999,999.";
const std::string GoalRange = "The shares of the allocation goal must each lie between 0% and 100%.";
const std::string StockSharesRange =
    "The asset allocation shares of \"Stock Index\" must each lie between 0% and 100%.";
const std::string StockMinimumRange =
    "The minimum investment amount of \"Stock Index\" must lie between $0 and $9,999,999.";
const std::string StockReturnRange = "The return of \"Stock Index\" must lie between -100% and 100%.";
const std::string StockSplit = "The asset allocation of \"Stock Index\" must total 100%.";

// A value beyond what the program's fields take (a damaged file) would be analysed as it stands:
// a minimum of -1E38 puts all the money in the bond fund, a return of 1E86 overflows the solver and
// one of 3E34 is shown as it stands. It is refused before any other check, unless it takes no part
// in the analysis.
TEST_P(FieldRangeTest, ValuesNoFieldTakesAreRefusedFirst) {
    FillTwoFundGrowth(portfolio);
    GetParam().Spoil(portfolio);

    TAnalyzeOutcome outcome = Analyze();

    if (GetParam().Message.empty()) {
        EXPECT_FALSE(outcome.Refused);
        EXPECT_EQ(view.Calls, std::vector<std::string>{"results"});
        // The same plan for each accepted row: a value that takes no part, such as a minimum
        // switched off or the shares of an unticked fund, must not shift a dollar.
        EXPECT_EQ(view.SeenAmounts, (std::vector<Extended>{8000.0L, 2000.0L}));
        EXPECT_TRUE(messages.Shown.empty());
    } else {
        EXPECT_TRUE(outcome.Refused);
        // One message only, even where the minimum is what was spoilt: unlike the refusals for the
        // amount or the minimum total, this one is not followed by the check of the minimums, and
        // it moves no focus.
        ASSERT_EQ(messages.Shown.size(), 1u);
        ExpectMessage(0, TMsgKind::Warning, GetParam().Message + "\rCorrect it to perform an analysis.",
                      TMsgButtons::OK, NoHelpTopic);
        EXPECT_TRUE(view.Calls.empty());
    }
}

// Index 0 has to be the fund the messages call Stock Index; rows that add a fund put theirs after
// it.
TFundInfo& Stock(TPortfolioInfo& p) { return p.Funds.Items(0); }

// Several rows sit at or next to a limit: a minimum of 0 and a return of 100 are accepted, while a
// minimum of -1 or 10,000,000 and a return of 100.5 or -100.5 are refused.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldRangeTest,
    ::testing::Values(
        TRangeCase{"HugeNegativeMinimum", [](TPortfolioInfo& p) { Stock(p).Minimum = LargestReal6(true); },
                   StockMinimumRange},
        TRangeCase{"HugeNegativeMinimums",
                   [](TPortfolioInfo& p) {
                       // Both funds are spoilt, yet a single message is expected and it names the
                       // first of them: the check stops at the first fund it refuses.
                       for (int i = 0; i < 2; ++i) {
                           p.Funds.Items(i).HasMinimum = true;
                           p.Funds.Items(i).Minimum = LargestReal6(true);
                       }
                   },
                   StockMinimumRange},
        TRangeCase{"NegativeMinimum", [](TPortfolioInfo& p) { Stock(p).Minimum = -1.0L; }, StockMinimumRange},
        TRangeCase{"MinimumOverSevenDigits", [](TPortfolioInfo& p) { Stock(p).Minimum = 10000000.0L; },
                   StockMinimumRange},
        TRangeCase{"MinimumNotSet",
                   [](TPortfolioInfo& p) {
                       // The same value as in HugeNegativeMinimum, but switched off, so it is
                       // neither refused nor used.
                       Stock(p).HasMinimum = false;
                       Stock(p).Minimum = LargestReal6(true);
                   },
                   ""},
        TRangeCase{"UnselectedFund",
                   [](TPortfolioInfo& p) { AddFund(p, "Spoiled", 5.0, 200.0L, -100.0L, 0.0L, -1e30L, false); }, ""},
        TRangeCase{"ZeroMinimum", [](TPortfolioInfo& p) { Stock(p).Minimum = 0.0L; }, ""},
        TRangeCase{"NotANumberReturn",
                   [](TPortfolioInfo& p) { Stock(p).Return = std::numeric_limits<double>::quiet_NaN(); },
                   StockReturnRange},
        TRangeCase{"ReturnThatOverflows", [](TPortfolioInfo& p) { Stock(p).Return = 1e86; }, StockReturnRange},
        TRangeCase{"HugeReturn", [](TPortfolioInfo& p) { Stock(p).Return = 3e34; }, StockReturnRange},
        TRangeCase{"InfiniteReturn",
                   [](TPortfolioInfo& p) { Stock(p).Return = -std::numeric_limits<double>::infinity(); },
                   StockReturnRange},
        TRangeCase{"ReturnBelowMinus100", [](TPortfolioInfo& p) { Stock(p).Return = -100.5; }, StockReturnRange},
        TRangeCase{"ReturnOver100", [](TPortfolioInfo& p) { Stock(p).Return = 100.5; }, StockReturnRange},
        TRangeCase{"ReturnOf100", [](TPortfolioInfo& p) { Stock(p).Return = 100.0; }, ""},
        TRangeCase{"UnselectedFundReturn",
                   [](TPortfolioInfo& p) {
                       // A return that would be refused in a ticked fund; this one is unticked and
                       // has no held amount set, so it takes no part.
                       AddFund(p, "Spoiled", std::numeric_limits<double>::quiet_NaN(), 100.0L, 0.0L, 0.0L, std::nullopt,
                               false);
                   },
                   ""},
        TRangeCase{"ReturnBeforeShares",
                   [](TPortfolioInfo& p) {
                       // Return and share are both out of range, and the message for the return is
                       // expected: it is checked before the shares.
                       Stock(p).Return = 1e86;
                       Stock(p).Allocation.Stocks = LargestReal6();
                   },
                   StockReturnRange},
        TRangeCase{"ShareOver100",
                   [](TPortfolioInfo& p) {
                       // 150 - 50 still totals 100, so a check of the total alone would accept it.
                       // The shares have to be checked one by one.
                       Stock(p).Allocation.Stocks = 150.0L;
                       Stock(p).Allocation.Bonds = -50.0L;
                   },
                   StockSharesRange},
        TRangeCase{"HugeShare", [](TPortfolioInfo& p) { Stock(p).Allocation.Stocks = LargestReal6(); },
                   StockSharesRange},
        TRangeCase{"SplitOver100", [](TPortfolioInfo& p) { Stock(p).Allocation.Bonds = 10.0L; }, StockSplit},
        TRangeCase{"SplitBeforeMinimum",
                   [](TPortfolioInfo& p) {
                       // The split totals 50 and the minimum is negative; the split is reported,
                       // so it is checked before the minimum.
                       Stock(p).Allocation.Stocks = 50.0L;
                       Stock(p).Minimum = -1.0L;
                   },
                   StockSplit},
        TRangeCase{"NegativeInvested",
                   [](TPortfolioInfo& p) {
                       // -5,000 + 15,000 is a plausible total of 10,000, so the sum would hide the
                       // negative amount; each field is checked by itself.
                       p.Invested = -5000;
                       p.ToInvest = 15000;
                   },
                   AmountsRange},
        TRangeCase{"ToInvestOverSevenDigits", [](TPortfolioInfo& p) { p.ToInvest = 2000000000; }, AmountsRange},
        TRangeCase{"HugeGoalShare", [](TPortfolioInfo& p) { p.Goal.Stocks = LargestReal6(); }, GoalRange},
        TRangeCase{"NegativeGoalShare",
                   [](TPortfolioInfo& p) {
                       // 120 - 20 makes 100, so only the check of each goal share can find this
                       // one.
                       p.Goal.Stocks = 120.0L;
                       p.Goal.Bonds = -20.0L;
                   },
                   GoalRange}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
