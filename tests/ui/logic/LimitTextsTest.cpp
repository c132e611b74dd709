// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/LimitTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"

namespace {

// An optimizer whose portfolio names the funds the limits refer to; the limits are made up.
class LimitTextsTest : public ::testing::Test {
protected:
    // The optimizer is given the message recorder, so messages_ has to be declared before it:
    // members are built in that order and destroyed in reverse. The single fund has index 0, which
    // is where the name "Blue Chip" in the expected lines comes from. The goal of 60/40/0 matters
    // as well: a point more of bonds can come out of stocks alone, because cash has nothing to
    // give.
    LimitTextsTest() : optimizer_(messages_) {
        SetGoal(optimizer_.Portfolio, 60, 40, 0);
        AddFund(optimizer_.Portfolio, "Blue Chip", 9.5, 95, 0, 5, 2500.0L);
    }

    // The optimizer is never run here. The texts come from the limits passed in and from the
    // names, goal, holdings and plan mode of its portfolio, so a case can state figures that no
    // real analysis would have to produce.
    TLimitTexts Describe(const TReturnLimits& limits) const { return DescribeLimits(optimizer_, limits); }
    // Changes the portfolio that Describe reads, so it has to be called first.
    void Hold(std::int32_t held, TPlanMode mode) {
        optimizer_.Portfolio.Funds.Items(0).Held = held;
        optimizer_.Portfolio.PlanMode = mode;
    }

private:
    TRecordingMessages messages_;
    TPortfolioOptimizer optimizer_;
};

// Builds a limit that binds and can be relaxed by a step, with the change of return in percentage
// points as its effect. What the index means depends on the kind: for a class cap 0, 1 and 2 are
// stocks, bonds and cash, while for a minimum or a holding it is the fund's place in the list.
TReturnLimit Relaxed(TLimitKind kind, int index, Extended limit, Extended effect) {
    return {.Kind = kind, .Index = index, .Limit = limit, .Binds = true, .Relaxable = true, .Effect = effect};
}

// Value, Binds and EffectOrRoom are the separate parts of a limit's text and Line is the full
// sentence. The sentence is listed in full because it is more than the parts joined: it may add
// where a point comes from or what a zero share means.
struct TLineCase {
    const char* Name;
    TReturnLimit Limit;
    const char* Value;
    const char* Binds;
    const char* EffectOrRoom;
    const char* Line;
};

// GoogleTest finds this overload through the namespace of its argument and uses it to name a row
// in its output. Without it the row would be printed as raw bytes.
void PrintTo(const TLineCase& row, std::ostream* out) { *out << row.Name; }

// The parameter comes in through WithParamInterface because the fixture is already a
// testing::Test. TestWithParam would bring in that base a second time and make it ambiguous.
class LimitLineTest : public LimitTextsTest, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(LimitLineTest, SaysEachPartAndTheWholeLine) {
    const TLineCase& c = GetParam();
    const TLimitTexts texts = Describe({.Return = 7.3L, .Limits = {c.Limit}, .Costliest = std::nullopt});
    // Taking the front of an empty vector is undefined, so a missing text has to end the test here
    // and not just be recorded.
    ASSERT_EQ(texts.Limits.size(), 1U);
    const TLimitText& text = texts.Limits.front();
    EXPECT_EQ(text.Value, c.Value);
    EXPECT_EQ(text.Binds, c.Binds);
    EXPECT_EQ(text.EffectOrRoom, c.EffectOrRoom);
    EXPECT_EQ(text.Line, c.Line);
}

// A cap that binds and may be relaxed, but where the analysis with one point more found no
// optimum. It has no effect to report, so the text has to explain the lack of room instead. The
// constant serves both the test below and a row of the table.
const TReturnLimit NoOptimum = {.Kind = TLimitKind::ClassCap,
                                .Index = 0,
                                .Limit = 40,
                                .Binds = true,
                                .Relaxable = true,
                                .RelaxedResult = TPortfolioOptimizer::ResultNoOptimum};

// In a plan that only buys, a point more of one class may find no plan because what is held of the
// others may not be sold: the line names the holdings with the minimums. With selling allowed only
// the minimums stay.
TEST_F(LimitTextsTest, ACapWithoutRoomNamesTheHoldingsThatMayNotBeSold) {
    // Both cases hold the same $5,000, so the plan mode is the one thing that can change the line.
    // The table's row for the same limit has no holding at all and reads like the second case.
    const std::pair<TPlanMode, const char*> cases[] = {
        {TPlanMode::BuyOnly,
         "1 more point of stocks leaves what you hold and your minimums no room (stocks cap binds)"},
        {TPlanMode::SellAllowed, "1 more point of stocks leaves your minimums no room (stocks cap binds)"}};
    for (const auto& [mode, line] : cases) {
        Hold(5000, mode);
        const TLimitTexts texts = Describe({.Return = 7.3L, .Limits = {NoOptimum}, .Costliest = std::nullopt});
        ASSERT_EQ(texts.Limits.size(), 1U);
        EXPECT_EQ(texts.Limits.front().Line, line);
    }
}

// Figures are rounded for display: an effect of 0.0425 reads +0.04, 0.125 reads +0.13, and rooms
// of 1234.4 and 812.6 read $1,234 and $813. An effect that is not 0 but would round to 0.00 is
// called less than 0.01, so that "no change" is kept for exactly 0. A minimum of 999.5 is below
// the $1,000 step and is therefore switched off, while 2500.25 is lowered by the step and keeps
// its cents in the value.
INSTANTIATE_TEST_SUITE_P(
    Limits, LimitLineTest,
    ::testing::Values(
        // A change of return is in percentage points, never a bare "%" that reads as relative.
        TLineCase{"CapRaisesTheReturn", Relaxed(TLimitKind::ClassCap, 0, 40, 0.0425L), "40 %", "binds",
                  "+0.04 percentage points of return for 1 more point of stocks",
                  "+0.04 percentage points of return for 1 more point of stocks (stocks cap binds)"},
        // A loss says where the point comes from: the other shares above 0 (here stocks alone).
        TLineCase{
            "TinyLoss", Relaxed(TLimitKind::ClassCap, 1, 33.5L, -0.00004L), "33.5 %", "binds",
            "a fall of less than 0.01 percentage points of return for 1 more point of bonds",
            "a fall of less than 0.01 percentage points of return for 1 more point of bonds (bonds cap binds; the "
            "point comes out of your stocks share)"},
        // The program runs a zero share as a trace, and says so.
        TLineCase{"ZeroShare", Relaxed(TLimitKind::ClassCap, 2, 0, 0), "0 %", "binds",
                  "no change in return for 1 more point of cash",
                  "no change in return for 1 more point of cash (cash cap binds: at 0 % funds that hold cash take "
                  "only a trace of money)"},
        TLineCase{"FullCap",
                  {.Kind = TLimitKind::ClassCap, .Index = 0, .Limit = 100, .Binds = true, .Relaxable = false},
                  "100 %",
                  "binds",
                  "the other shares have no point to give up",
                  "stocks cap binds, and the other shares have no point to give up"},
        TLineCase{"CapWithoutRoom", NoOptimum, "40 %", "binds", "1 more point of stocks leaves your minimums no room",
                  "1 more point of stocks leaves your minimums no room (stocks cap binds)"},
        TLineCase{"ZeroShareCapUnused",
                  {.Kind = TLimitKind::ClassCap, .Index = 2, .Limit = 0, .Room = 0.04L},
                  "0 %",
                  "does not bind",
                  "none of the money goes to cash, as your 0 % share asks",
                  "cash: none of the money goes to cash, as your 0 % share asks"},
        TLineCase{"CapWithRoom",
                  {.Kind = TLimitKind::ClassCap, .Index = 1, .Limit = 40, .Room = 1234.4L},
                  "40 %",
                  "does not bind",
                  "$1,234 below its cap",
                  "bonds: $1,234 below its cap"},
        // A minimum's step is the total's $1,000, or the minimum switched off when it is less.
        TLineCase{"MinimumLowered", Relaxed(TLimitKind::Minimum, 0, 2500, 0.013L), "$2,500", "binds",
                  "+0.01 percentage points of return for a $1,000 lower minimum in Blue Chip",
                  "+0.01 percentage points of return for a $1,000 lower minimum in Blue Chip (minimum binds)"},
        TLineCase{"MinimumWithCents", Relaxed(TLimitKind::Minimum, 0, 2500.25L, 0.02L), "$2,500.25", "binds",
                  "+0.02 percentage points of return for a $1,000 lower minimum in Blue Chip",
                  "+0.02 percentage points of return for a $1,000 lower minimum in Blue Chip (minimum binds)"},
        TLineCase{"MinimumSwitchedOff", Relaxed(TLimitKind::Minimum, 0, 999.5L, 0.0000001L), "$999.50", "binds",
                  "a rise of less than 0.01 percentage points of return for the minimum in Blue Chip switched off",
                  "a rise of less than 0.01 percentage points of return for the minimum in Blue Chip switched off "
                  "(minimum binds)"},
        TLineCase{"MinimumUnderADollar", Relaxed(TLimitKind::Minimum, 0, 0.5L, 0), "$0.50", "binds",
                  "no change in return for the minimum in Blue Chip switched off",
                  "no change in return for the minimum in Blue Chip switched off (minimum binds)"},
        TLineCase{"MinimumWithRoom",
                  {.Kind = TLimitKind::Minimum, .Index = 0, .Limit = 2500, .Room = 500},
                  "$2,500",
                  "does not bind",
                  "$500 above its minimum",
                  "Blue Chip: $500 above its minimum"},
        TLineCase{"HoldingSold", Relaxed(TLimitKind::Holding, 0, 5000, 0.1234L), "$5,000", "binds",
                  "+0.12 percentage points of return for selling allowed in Blue Chip",
                  "+0.12 percentage points of return for selling allowed in Blue Chip (holding binds)"},
        TLineCase{"HoldingBoughtOnTop",
                  {.Kind = TLimitKind::Holding, .Index = 0, .Limit = 5000, .Room = 1500},
                  "$5,000",
                  "does not bind",
                  "$1,500 bought on top of the holding",
                  "Blue Chip: $1,500 bought on top of the holding"},
        TLineCase{"FundCapRaised", Relaxed(TLimitKind::FundCap, 0, 25, 0.0312L), "25 %", "binds",
                  "+0.03 percentage points of return for a cap on one fund's share 1 point higher",
                  "+0.03 percentage points of return for a cap on one fund's share 1 point higher (fund cap binds)"},
        TLineCase{"FundCapAtTheTop",
                  {.Kind = TLimitKind::FundCap, .Index = 0, .Limit = 100, .Binds = true, .Relaxable = false},
                  "100 %",
                  "binds",
                  "the cap is at the top of its range",
                  "fund cap binds, and the cap is at the top of its range"},
        TLineCase{"FundCapWithRoom",
                  {.Kind = TLimitKind::FundCap, .Index = 0, .Limit = 30, .Room = 812.6L},
                  "30 %",
                  "does not bind",
                  "$813 below the cap in the fund closest to it",
                  "fund cap: $813 below the cap in the fund closest to it"},
        TLineCase{"RiskCapRaised", Relaxed(TLimitKind::RiskCap, 0, 3.5L, 0.125L), "3.5", "binds",
                  "+0.13 percentage points of return for a cap on the average risk 0.1 higher",
                  "+0.13 percentage points of return for a cap on the average risk 0.1 higher (risk cap binds)"},
        TLineCase{"RiskCapWithRoom",
                  {.Kind = TLimitKind::RiskCap, .Index = 0, .Limit = 5, .Room = 0.6L},
                  "5.0",
                  "does not bind",
                  "0.60 below its cap",
                  "average risk: 0.60 below its cap"},
        TLineCase{"TotalWithoutCaps",
                  {.Kind = TLimitKind::Total, .Limit = 30000},
                  "$30,000",
                  "does not bind",
                  "no cap binds, so more money would not change the return",
                  "total: no cap binds, so more money would not change the return"}),
    [](const auto& row) { return std::string(row.param.Name); });

// Holds a complete set of limits and not a single one, because the summary depends on Costliest,
// the index of the limit to name, and on the return it starts from.
struct TSummaryCase {
    const char* Name;
    TReturnLimits Limits;
    const char* Summary;
};

// The overload for the other row type does not fit this one, so it needs its own to be printed by
// name.
void PrintTo(const TSummaryCase& row, std::ostream* out) { *out << row.Name; }

// Uses the same portfolio as the line tests, so index 0 is again stocks for a class cap and Blue
// Chip for a minimum.
class LimitSummaryTest : public LimitTextsTest, public ::testing::WithParamInterface<TSummaryCase> {};

TEST_P(LimitSummaryTest, NamesTheCostliestLimit) { EXPECT_EQ(Describe(GetParam().Limits).Summary, GetParam().Summary); }

INSTANTIATE_TEST_SUITE_P(
    Summaries, LimitSummaryTest,
    ::testing::Values(
        TSummaryCase{"RiseFromTo",
                     {.Return = 7.2659L, .Limits = {Relaxed(TLimitKind::ClassCap, 0, 40, 0.0428L)}, .Costliest = 0},
                     "Your 40 % stocks share holds the return back most: with 1 more point of stocks, the return would "
                     "rise by 0.04 percentage points, from 7.27 % to 7.31 %."},
        TSummaryCase{"TinyRise",
                     {.Return = 7.2659L, .Limits = {Relaxed(TLimitKind::Minimum, 0, 2500, 0.00002L)}, .Costliest = 0},
                     "Your $2,500 minimum in Blue Chip holds the return back most: with a $1,000 lower minimum in Blue "
                     "Chip, the return would rise by less than 0.01 percentage points, from 7.27 %."},
        TSummaryCase{"BindsWithoutGain",
                     {.Return = 5, .Limits = {Relaxed(TLimitKind::Total, 0, 30000, 0)}, .Costliest = std::nullopt},
                     "No limit holds the return back: relaxing any one of them by one step would not raise the "
                     "return."},
        TSummaryCase{"NothingBinds",
                     {.Return = 0, .Limits = {{.Kind = TLimitKind::Total, .Limit = 30000}}, .Costliest = std::nullopt},
                     "No limit holds the return back: no cap, minimum or total binds."}),
    [](const auto& row) { return std::string(row.param.Name); });

// ---------------------------------------------------------------------------------------------
// Money spread after the optimum. $10,000, goal 40/60/0: Dividend Growth all stocks at 10 % with a
// minimum of $1,000, Balanced Fund 50/50 at 6 % with a minimum of $500.50. Balanced Fund earns
// 12 % per dollar of stocks, so the optimum fills the stocks cap with it beside the minimum of
// Dividend Growth: $1,000 and $6,000, with $3,000 left over, which the analysis spreads over both.
class SpreadLimitTextsTest : public ::testing::Test {
protected:
    // Goes the whole way from a portfolio to its texts: copy, adjust the cash share, run, find the
    // limits, describe them. The order matters, because the cash share has to be replaced before
    // the run that uses it, and the limits are searched for around the optimum that the run found.
    // The work is done on a copy, so the caller's portfolio keeps its share of 0.
    TLimitTexts DescribeAnalysis(const TPortfolioInfo& portfolio) {
        TPortfolioOptimizer optimizer(messages_);
        optimizer.Portfolio.Assign(portfolio);
        optimizer.Portfolio.Goal.Cash = AnalysedShare(optimizer.Portfolio.Goal.Cash);
        // An ASSERT cannot stand here, since it returns without a value and this function returns
        // texts. A failed run is therefore recorded and the function goes on.
        EXPECT_EQ(optimizer.Run(), TPortfolioOptimizer::ResultSolved);
        return DescribeLimits(optimizer, FindReturnLimits(optimizer, messages_));
    }

    // The minimum of $500.50 is not a whole amount on purpose: the room above it then shows how
    // the text rounds. Both tests that use this portfolio have money left over after the optimum;
    // one of them adds a holding first.
    static void FillSpreadPortfolio(TPortfolioInfo& portfolio) {
        portfolio.ToInvest = 10000;
        SetGoal(portfolio, 40, 60, 0);
        AddFund(portfolio, "Dividend Growth", 10, 100, 0, 0, 1000.0L);
        AddFund(portfolio, "Balanced Fund", 6, 50, 50, 0, 500.5L);
    }

    // Finds a limit by how its line begins. A limit that does not bind opens with its name and a
    // colon, as in "bonds: $3,000 below its cap", whereas one that binds opens with its effect or
    // with the words for the cap. Callers include the colon so that a line such as "bonds cap
    // binds" is not taken for it.
    static std::string LineOf(const TLimitTexts& texts, std::string_view start) {
        for (const TLimitText& limit : texts.Limits) {
            if (limit.Line.starts_with(start)) {
                return limit.Line;
            }
        }
        // An empty text means that no line begins this way, which a test can expect on purpose for
        // a limit that binds.
        return {};
    }

private:
    // A member and not a local of DescribeAnalysis, so the recorder outlives each optimizer that
    // is handed a reference to it.
    TRecordingMessages messages_;
};

TEST_F(SpreadLimitTextsTest, SaysWhatWasSpreadAndGivesRoomsAsTheResultsShow) {
    TPortfolioInfo portfolio;
    FillSpreadPortfolio(portfolio);

    const TLimitTexts texts = DescribeAnalysis(portfolio);

    // The shares in the text follow from the optimum: $1,000 in Dividend Growth and $6,000 in the
    // half-and-half fund make $4,000 of stocks and $3,000 of bonds. Of $7,000 that is 57.1 % and
    // 42.9 %, and spreading in proportion leaves these shares as they are while the total grows to
    // $10,000.
    EXPECT_EQ(texts.Spread,
              "The optimum places $7,000 of the $10,000 you invest: with these funds no more fits within your goal's "
              "shares. The $3,000 left over is spread over the funds it chose, in proportion to their amounts, as the "
              "results show. That raises every class alike, so the results hold 57.1 % stocks, 42.9 % bonds and 0 % "
              "cash where your goal asks for 40 % stocks, 60 % bonds and 0 % cash. The limits below bind, and the "
              "caps' rooms are measured, in the optimum before the spread; a minimum's room is how far its fund's "
              "amount in the results lies above it.");
    // The bonds cap has $3,000 of room in the optimum ($6,000 less half of $6,000), none after the
    // spread; Balanced Fund's $8,571 in the results is $8,071 above its minimum.
    EXPECT_EQ(LineOf(texts, "bonds:"), "bonds: $3,000 below its cap before the spread");
    // This room is measured after the spread, unlike that of the cap: $6,000 × 10,000 / 7,000 =
    // $8,571.43, less the minimum of $500.50, is $8,070.93, shown as $8,071.
    EXPECT_EQ(LineOf(texts, "Balanced Fund:"), "Balanced Fund: $8,071 above its minimum");
}

// With holdings the money left over goes to the funds the plan buys, in proportion to their buys.
TEST_F(SpreadLimitTextsTest, SaysHowAPlanSpreadsIt) {
    TPortfolioInfo portfolio;
    FillSpreadPortfolio(portfolio);
    // A holding in one fund is what turns the analysis into a plan with buys, and with it the
    // wording of the spread. The rest of the portfolio is the same as in the test before.
    portfolio.Funds.Items(1).Held = 2000;

    const std::string spread = DescribeAnalysis(portfolio).Spread;

    // The search covers just the wording between the amount left over and the resulting shares, so
    // the test does not depend on the figures of the plan. The full text is printed if the wording
    // is not found.
    EXPECT_NE(spread.find(" left over is spread over the funds the plan buys, in proportion to their buys, as the "
                          "results show. So the results hold "),
              std::string::npos)
        << spread;
}

TEST_F(SpreadLimitTextsTest, SaysNothingWhenTheOptimumPlacesEverything) {
    TPortfolioInfo portfolio;
    FillFourFundExample(portfolio); // every cap binds, and the amounts add up to the total

    const TLimitTexts texts = DescribeAnalysis(portfolio);

    // With nothing left over there is no spread to explain, so the text has to be empty and the
    // room below comes without the words "before the spread".
    EXPECT_EQ(texts.Spread, "");
    EXPECT_EQ(LineOf(texts, "C:"), "C: $500 above its minimum"); // $1,000 in C
    // The cash limit still has a line of its own, but one that begins with the effect of relaxing
    // it, so the search by name and colon finds nothing.
    EXPECT_EQ(LineOf(texts, "cash:"), "");                       // every cap binds
}

} // namespace
