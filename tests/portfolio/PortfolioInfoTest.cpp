// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/PortfolioInfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "RecordingMessages.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"

namespace {

// Tests a portfolio's starting state, its copying and clearing, how holdings replace the typed
// amount, and the two checks that refuse unworkable minimums and caps. The checks are
// table-driven: a row is turned into a TPortfolioInfo, the check runs against a
// TRecordingMessages, and both the returned flag and the recorded message are compared. A refusal
// must show exactly one warning, a pass none. Texts are compared whole, including the \r line
// breaks, so a change of wording in the portfolio code has to be made here too. ProgramDir is
// shared global state, which the test that sets it empties again.
const char* const SummaryWarning =
    "Some of the funds have minimum investment amounts which should be set\r"
    "lower or disabled in order for them to meet the allocation goals.";

// Builds the text expected when one fund fails by itself, with its name in quotes. SummaryWarning
// is the text for funds that pass singly but fail when their minimums are added up.
std::string FundWarning(const std::string& name) {
    return "\"" + name +
           "\" has a minimum investment amount which should be set\r"
           "lower or disabled in order for it to meet the allocation goals.";
}

// Percentages of an amount, used both for the goal and for a fund's own mix: {60, 30, 10} with a
// minimum of 500 puts 300, 150 and 50 into the three parts.
struct TSplit {
    Extended stocks, bonds, cash;
};

struct TFund {
    const char* name;
    TSplit split;
    Extended minimum;
    // The two flags come last and default to true, so a row can stop after the minimum and still
    // describe a fund that takes part in the check.
    bool selected = true;
    bool hasMinimum = true;
};

struct TMinimumsCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores; googletest rejects other names.
    const char* title;
    // The goal percentages apply to the sum of both amounts: 2500 and 1000 with 80 % stocks give a
    // stocks goal of 2800.
    std::int32_t invested, toInvest;
    TSplit goal;
    std::vector<TFund> funds;
    std::string warning; // empty: the check passes
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it a failing row would be printed as raw bytes.
void PrintTo(const TMinimumsCase& c, std::ostream* os) { *os << c.title; }

class CheckMinimumsTest : public testing::TestWithParam<TMinimumsCase> {};

TEST_P(CheckMinimumsTest, ShowsAtMostOneWarning) {
    const TMinimumsCase& c = GetParam();
    TPortfolioInfo portfolio;
    portfolio.Invested = c.invested;
    portfolio.ToInvest = c.toInvest;
    portfolio.Goal.Stocks = c.goal.stocks;
    portfolio.Goal.Bonds = c.goal.bonds;
    portfolio.Goal.Cash = c.goal.cash;
    for (const TFund& f : c.funds) {
        TFundInfo& fund = portfolio.Funds.Add();
        fund.Name = f.name;
        fund.Allocation.Stocks = f.split.stocks;
        fund.Allocation.Bonds = f.split.bonds;
        fund.Allocation.Cash = f.split.cash;
        // Filled in even when hasMinimum is false. The first row relies on that: with nothing
        // invested the goal amounts are all 0, so a minimum of 1e6 would fail if the flag were not
        // respected.
        fund.Minimum = f.minimum;
        fund.Selected = f.selected;
        fund.HasMinimum = f.hasMinimum;
    }
    TRecordingMessages messages;
    bool passed = portfolio.CheckMinimums(messages);
    EXPECT_EQ(passed, c.warning.empty());
    // A passing row ends here, because there is no message for the checks below to look at.
    if (c.warning.empty()) {
        EXPECT_TRUE(messages.Shown.empty());
        return;
    }
    // ASSERT rather than EXPECT: it leaves the test when the count is wrong, so Shown[0] is not
    // read from an empty list.
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, c.warning);
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgButtons::OKHelp);
    EXPECT_EQ(messages.Shown[0].HelpTopic, 43);
}

// With 1000 in all and a 50 % stocks goal the limit is 500. Two all-stocks funds at 300 pass
// singly but make 600 together, which gives the summary; at 250 each they reach exactly 500 and
// pass, as being equal is allowed. A cash fund at 10 fails against a cash goal of 0, and the 400 +
// 400 in stocks behind it then adds no second warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckMinimumsTest,
    testing::Values(
        TMinimumsCase{"NoFundWithAMinimum", 0, 0, {80, 20, 0}, {{"Off", {100, 0, 0}, 1e6, true, false}}, ""},
        TMinimumsCase{"CashPartOverAZeroCashGoal",
                      2500,
                      1000,
                      {80, 20, 0},
                      {{"Balanced", {60, 30, 10}, 500}},
                      FundWarning("Balanced")},
        TMinimumsCase{"TogetherOverTheStocksGoal",
                      1000,
                      0,
                      {50, 50, 0},
                      {{"A", {100, 0, 0}, 300}, {"B", {100, 0, 0}, 300}},
                      SummaryWarning},
        TMinimumsCase{"TogetherEqualToTheGoalPasses",
                      1000,
                      0,
                      {50, 50, 0},
                      {{"A", {100, 0, 0}, 250}, {"B", {100, 0, 0}, 250}},
                      ""},
        TMinimumsCase{"OneFundEqualToTheGoalPasses", 1000, 0, {50, 50, 0}, {{"A", {100, 0, 0}, 500}}, ""},
        TMinimumsCase{"UnselectedFundIsIgnored", 1000, 0, {50, 50, 0}, {{"Huge", {100, 0, 0}, 1e9, false, true}}, ""},
        TMinimumsCase{"OnlyTheFirstFailingFundIsNamed",
                      1000,
                      0,
                      {50, 50, 0},
                      {{"First", {0, 0, 100}, 10}, {"Second", {0, 0, 100}, 10}},
                      FundWarning("First")},
        TMinimumsCase{"FundsAfterAFailureAreNotSummed",
                      1000,
                      0,
                      {50, 50, 0},
                      {{"Cash", {0, 0, 100}, 10}, {"S1", {100, 0, 0}, 400}, {"S2", {100, 0, 0}, 400}},
                      FundWarning("Cash")},
        // 10 % stored as a six-byte real lies above 0.1, and the product is compared unrounded:
        // 1000 × 0.1000000000000227 exceeds the goal amount of exactly 100.
        TMinimumsCase{"UnroundedProductAboveTheGoal",
                      1000,
                      0,
                      {10, 90, 0},
                      {{"Tenth", {10, 90, 0}, 1000}},
                      FundWarning("Tenth")}),
    [](const auto& row) { return std::string(row.param.title); });

TEST(PortfolioInfo, NewPortfolioIsEmptyAndNamedInTheProgramFolder) {
    // Has to be set before the portfolio is constructed, since the default file name is expected
    // to start with this folder.
    ProgramDir = "/opt/kestova/";
    TPortfolioInfo portfolio;
    EXPECT_EQ(portfolio.FileName, "/opt/kestova/New Portfolio.prt");
    EXPECT_EQ(portfolio.Invested, 0);
    EXPECT_EQ(portfolio.ToInvest, 0);
    EXPECT_EQ(portfolio.Goal.Name, "Growth");
    EXPECT_EQ(Extended(portfolio.Goal.Total()), 100.0L);
    EXPECT_EQ(portfolio.Funds.Count(), 0);
    EXPECT_EQ(portfolio.TotalInvestment(), 0.0L);
    // The next test expects a bare "New Portfolio.prt" after Clear, so the folder must not leak
    // into it. The checks above are EXPECTs, which do not leave the test, so this line is reached
    // even when one fails.
    ProgramDir.clear();
}

TEST(PortfolioInfo, ClearForgetsEverythingAndAssignCopiesEverything) {
    TPortfolioInfo source;
    source.FileName = "/tmp/a.prt";
    source.Invested = 9999999;
    source.ToInvest = 9999999;
    source.Goal.Name = "Custom";
    source.Goal.Stocks = 50.0L;
    source.Funds.Add().Name = "One";
    source.Funds.Add().Name = "Two";
    source.PlanMode = TPlanMode::SellAllowed;
    source.SmallestBuy = 100;
    source.MaxFundShare = 40;
    source.MaxAverageRisk = 35;
    EXPECT_EQ(source.TotalInvestment(), 19999998.0L);

    TPortfolioInfo copy;
    copy.Assign(source);
    EXPECT_EQ(copy.FileName, "/tmp/a.prt");
    EXPECT_EQ(copy.Invested, 9999999);
    EXPECT_EQ(copy.ToInvest, 9999999);
    EXPECT_EQ(copy.Goal.Name, "Custom");
    EXPECT_EQ(Extended(copy.Goal.Stocks), 50.0L);
    // ASSERT guards the indexed access that follows; Items counts from 0, so Items(1) is the
    // second fund.
    ASSERT_EQ(copy.Funds.Count(), 2);
    EXPECT_EQ(copy.Funds.Items(1).Name, "Two");
    EXPECT_EQ(copy.PlanMode, TPlanMode::SellAllowed);
    EXPECT_EQ(copy.SmallestBuy, 100);
    EXPECT_EQ(copy.MaxFundShare, 40);
    EXPECT_EQ(copy.MaxAverageRisk, 35);

    source.Clear();
    EXPECT_EQ(source.FileName, "New Portfolio.prt");
    EXPECT_EQ(source.Invested, 0);
    EXPECT_EQ(source.Goal.Name, "Growth");
    EXPECT_EQ(Extended(source.Goal.Stocks), 34.0L);
    EXPECT_EQ(source.Funds.Count(), 0);
    EXPECT_FALSE(source.HasPlanData());
    // The copy must own its funds: clearing the source leaves both of them in place.
    EXPECT_EQ(copy.Funds.Count(), 2);
}

// Holdings replace the typed amount invested now; without any, the typed amount stays.
TEST(PortfolioInfo, InvestedNowIsTheSumOfTheHoldingsWhenThereAreAny) {
    TPortfolioInfo portfolio;
    portfolio.Invested = 1234;
    // A fund that holds 0 does not count as a holding, so the typed 1234 survives the call.
    portfolio.Funds.Add().Held = 0;
    portfolio.TakeInvestedFromHoldings();
    EXPECT_EQ(portfolio.Invested, 1234);

    portfolio.Funds.Add().Held = 9999999;
    portfolio.Funds.Add().Held = 1;
    portfolio.Funds.Items(2).Selected = false; // an unticked fund's holding is money invested too
    portfolio.TakeInvestedFromHoldings();
    // 0 + 9999999 + 1. Leaving out the unticked third fund would give 9999999 instead.
    EXPECT_EQ(portfolio.Invested, 10000000);

    for (int i = 0; i < 300; ++i) {
        portfolio.Funds.Add().Held = 9999999;
    }
    // The LL suffix makes the product 64 bits wide: 301 × 9999999 + 1 is 3009999700, more than a
    // 32-bit int can hold.
    EXPECT_EQ(portfolio.Funds.HeldTotal(), 301LL * 9999999 + 1);
    portfolio.TakeInvestedFromHoldings();
    // Invested is a 32-bit field, so the larger total is held at 2147483647 instead of wrapping
    // round to a negative amount.
    EXPECT_EQ(portfolio.Invested, std::numeric_limits<std::int32_t>::max());
}

// The caps before any solving: a cap the ticked funds cannot fill, a minimum or a buy-only
// holding above the fund cap, a ticked fund without a score under the risk cap, and a risk cap
// below every ticked fund's score. $10,000 in all; unticked funds are never in the way.
struct TCapFund {
    const char* Name;
    // Empty means the fund has no minimum; rows write {} here to reach the later fields.
    std::optional<Extended> Minimum = std::nullopt;
    int Held = 0;
    int RiskScore = NoRiskScore;
    bool Selected = true;
};

struct TCapsCase {
    const char* Title;
    // Percent of the whole amount that one fund may hold, with 0 for no cap. It also sets how many
    // ticked funds are needed: at 34 %, three can hold 102 % and pass, while two reach only 68 %
    // and are refused.
    int MaxFundShare;
    // In tenths of a score, with 0 for no cap: 35 appears in the message as 3.5 and is compared
    // with whole scores such as 3 or 7.
    int MaxAverageRisk;
    // Decides whether a holding can get in the way. At a 25 % cap a holding of 2501 is refused
    // when the plan only buys, but passes when selling is allowed.
    TPlanMode Mode;
    std::vector<TCapFund> Funds;
    std::string Warning; // empty: the check passes
};

void PrintTo(const TCapsCase& c, std::ostream* os) { *os << c.Title; }

class CheckCapsTest : public testing::TestWithParam<TCapsCase> {};

TEST_P(CheckCapsTest, RefusesWhatNoPlanCouldMeet) {
    const TCapsCase& c = GetParam();
    TPortfolioInfo portfolio;
    // The two amounts make 10000, so a cap of 25 % is 2500 and one of 50 % is 5000, the dollar
    // figures in the expected texts.
    portfolio.Invested = 4000;
    portfolio.ToInvest = 6000;
    portfolio.MaxFundShare = c.MaxFundShare;
    portfolio.MaxAverageRisk = c.MaxAverageRisk;
    portfolio.PlanMode = c.Mode;
    for (const TCapFund& f : c.Funds) {
        TFundInfo& fund = portfolio.Funds.Add();
        fund.Name = f.Name;
        fund.HasMinimum = f.Minimum.has_value();
        // The field gets an amount even without a minimum; HasMinimum tells whether it counts. The
        // 500 lies below the smallest fund cap used in the table, 2500.
        fund.Minimum = f.Minimum.value_or(500.0L);
        fund.Held = f.Held;
        fund.RiskScore = f.RiskScore;
        fund.Selected = f.Selected;
    }
    TRecordingMessages messages;
    EXPECT_EQ(portfolio.CheckCaps(messages), c.Warning.empty());
    if (c.Warning.empty()) {
        EXPECT_TRUE(messages.Shown.empty());
        return;
    }
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, c.Warning);
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgButtons::OKHelp);
    EXPECT_EQ(messages.Shown[0].HelpTopic, HelpTopics::Caps);
}

constexpr TPlanMode BuyOnly = TPlanMode::BuyOnly;

// Limits are inclusive: at 50 % a minimum of 5000 passes and 5000.5 is refused. Under the risk cap
// one ticked fund at or below it is enough, so scores 3 and 7 pass at 3.5, while 3 and 4 fail at
// 2.5 even though an unticked fund scores 1. An unticked holding still matters when the plan only
// buys, because it stays: it needs a score and must fit the fund cap. With selling allowed, an
// unticked 9000 without a score passes both caps.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCapsTest,
    testing::Values(
        TCapsCase{"NoCaps", 0, 0, BuyOnly, {{"A", 20000.0L, 20000}, {"B"}}, ""},
        TCapsCase{"ThreeAtAThirdFill", 34, 0, BuyOnly, {{"A"}, {"B"}, {"C"}, {"Off", {}, 0, 0, false}}, ""},
        TCapsCase{"TooFewTicked",
                  34,
                  0,
                  BuyOnly,
                  {{"A"}, {"B"}, {"Off", {}, 0, 0, false}},
                  "The 34 % cap on one fund's share needs at least 3 ticked funds to hold the whole amount,\r"
                  "but 2 are ticked. Tick more funds or raise the cap."},
        TCapsCase{"OneTicked",
                  60,
                  0,
                  BuyOnly,
                  {{"A"}, {"Off", {}, 0, 0, false}},
                  "The 60 % cap on one fund's share needs at least 2 ticked funds to hold the whole amount,\r"
                  "but only 1 is ticked. Tick more funds or raise the cap."},
        TCapsCase{"NoneTicked",
                  60,
                  0,
                  BuyOnly,
                  {{"Off", {}, 0, 0, false}},
                  "The 60 % cap on one fund's share needs at least 2 ticked funds to hold the whole amount,\r"
                  "but none is ticked. Tick more funds or raise the cap."},
        TCapsCase{"MinimumOnTheCapPasses", 50, 0, BuyOnly, {{"A", 5000.0L}, {"B"}}, ""},
        TCapsCase{"MinimumAboveTheCap",
                  50,
                  0,
                  BuyOnly,
                  {{"A"}, {"B", 5000.5L}, {"Off", 9000.0L, 0, 0, false}},
                  "\"B\" has a minimum investment of $5,000.5, above the 50 % cap on one fund's share ($5,000).\r"
                  "Lower the minimum or raise the cap."},
        TCapsCase{"HoldingAboveTheCapInBuyOnly",
                  25,
                  0,
                  BuyOnly,
                  {{"A", {}, 2501}, {"B"}, {"C"}, {"D"}},
                  "\"A\" holds $2,501, above the 25 % cap on one fund's share ($2,500),\r"
                  "and a plan that only buys cannot sell it. Raise the cap or allow selling."},
        TCapsCase{
            "HoldingAboveTheCapMaySell", 25, 0, TPlanMode::SellAllowed, {{"A", {}, 2501}, {"B"}, {"C"}, {"D"}}, ""},
        // An unticked fund that holds something keeps its holding in a plan that only buys.
        TCapsCase{"KeptHoldingAboveTheCap",
                  25,
                  0,
                  BuyOnly,
                  {{"A"}, {"B"}, {"C"}, {"D"}, {"Kept", {}, 3000, 0, false}},
                  "\"Kept\" holds $3,000, above the 25 % cap on one fund's share ($2,500),\r"
                  "and a plan that only buys cannot sell it. Raise the cap or allow selling."},
        TCapsCase{"KeptHoldingWithoutScore",
                  0,
                  35,
                  BuyOnly,
                  {{"A", {}, 0, 3}, {"Kept", {}, 100, 0, false}},
                  "\"Kept\" has no risk score, which the cap on the average risk of 3.5\r"
                  "needs for every fund in the plan. Give it a score."},
        TCapsCase{"SoldHoldingNeedsNoScore",
                  25,
                  35,
                  TPlanMode::SellAllowed,
                  {{"A", {}, 0, 3}, {"B", {}, 0, 3}, {"C", {}, 0, 3}, {"D", {}, 0, 3}, {"Sold", {}, 9000, 0, false}},
                  ""},
        TCapsCase{
            "EveryTickedFundScored", 0, 35, BuyOnly, {{"A", {}, 0, 3}, {"B", {}, 0, 7}, {"Off", {}, 0, 0, false}}, ""},
        TCapsCase{"TickedFundWithoutScore",
                  0,
                  35,
                  BuyOnly,
                  {{"A", {}, 0, 3}, {"B"}},
                  "\"B\" has no risk score, which the cap on the average risk of 3.5\r"
                  "needs for every fund in the plan. Give it a score or untick it."},
        TCapsCase{"EveryScoreAboveTheCap",
                  0,
                  25,
                  BuyOnly,
                  {{"A", {}, 0, 3}, {"B", {}, 0, 4}, {"Off", {}, 0, 1, false}},
                  "Every ticked fund has a risk score above the cap on the average risk of 2.5,\r"
                  "so no money could be placed. Raise the cap or tick a fund with a lower score."}),
    [](const auto& row) { return std::string(row.param.Title); });

} // namespace
