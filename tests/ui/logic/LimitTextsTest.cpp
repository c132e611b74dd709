// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/LimitTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"

namespace {

// An optimizer whose portfolio names the funds the limits refer to; the limits are made up.
class LimitTextsTest : public ::testing::Test {
protected:
    LimitTextsTest() : optimizer_(messages_) { AddFund(optimizer_.Portfolio, "Blue Chip", 9.5, 95, 0, 5, 2500.0L); }

    TLimitTexts Describe(const TReturnLimits& limits) const { return DescribeLimits(optimizer_, limits); }

private:
    TRecordingMessages messages_;
    TPortfolioOptimizer optimizer_;
};

TReturnLimit Relaxed(TLimitKind kind, int index, Extended limit, Extended effect) {
    return {.Kind = kind, .Index = index, .Limit = limit, .Binds = true, .Relaxable = true, .Effect = effect};
}

struct TLineCase {
    const char* Name;
    TReturnLimit Limit;
    const char* Value;
    const char* Binds;
    const char* EffectOrRoom;
    const char* Line;
};

void PrintTo(const TLineCase& row, std::ostream* out) { *out << row.Name; }

class LimitLineTest : public LimitTextsTest, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(LimitLineTest, SaysEachPartAndTheWholeLine) {
    const TLineCase& c = GetParam();
    const TLimitTexts texts = Describe({.Return = 7.3L, .Limits = {c.Limit}, .Costliest = std::nullopt});
    ASSERT_EQ(texts.Limits.size(), 1U);
    const TLimitText& text = texts.Limits.front();
    EXPECT_EQ(text.Value, c.Value);
    EXPECT_EQ(text.Binds, c.Binds);
    EXPECT_EQ(text.EffectOrRoom, c.EffectOrRoom);
    EXPECT_EQ(text.Line, c.Line);
}

const TReturnLimit NoOptimum = {.Kind = TLimitKind::ClassCap,
                                .Index = 0,
                                .Limit = 40,
                                .Binds = true,
                                .Relaxable = true,
                                .RelaxedResult = TPortfolioOptimizer::ResultNoOptimum};

INSTANTIATE_TEST_SUITE_P(
    Limits, LimitLineTest,
    ::testing::Values(
        // A change of return is in percentage points, never a bare "%" that reads as relative.
        TLineCase{"CapRaisesTheReturn", Relaxed(TLimitKind::ClassCap, 0, 40, 0.0425L), "40 %", "binds",
                  "+0.04 percentage points of return for 1 more point of stocks",
                  "+0.04 percentage points of return for 1 more point of stocks (stocks cap binds)"},
        TLineCase{"TinyLoss", Relaxed(TLimitKind::ClassCap, 1, 33.5L, -0.00004L), "33.5 %", "binds",
                  "under -0.01 percentage points of return for 1 more point of bonds",
                  "under -0.01 percentage points of return for 1 more point of bonds (bonds cap binds)"},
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
        TLineCase{"CapWithRoom",
                  {.Kind = TLimitKind::ClassCap, .Index = 1, .Limit = 40, .Room = 1234.4L},
                  "40 %",
                  "does not bind",
                  "$1,234 below its cap",
                  "bonds: $1,234 below its cap"},
        TLineCase{"MinimumLowered", Relaxed(TLimitKind::Minimum, 0, 2500, 0.013L), "$2,500", "binds",
                  "+0.01 percentage points of return for a $1 lower minimum in Blue Chip",
                  "+0.01 percentage points of return for a $1 lower minimum in Blue Chip (minimum binds)"},
        TLineCase{"MinimumSwitchedOff", Relaxed(TLimitKind::Minimum, 0, 0.5L, 0.0000001L), "$1", "binds",
                  "under +0.01 percentage points of return for the minimum in Blue Chip switched off",
                  "under +0.01 percentage points of return for the minimum in Blue Chip switched off (minimum binds)"},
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
        TLineCase{"TotalWithoutCaps",
                  {.Kind = TLimitKind::Total, .Limit = 30000},
                  "$30,000",
                  "does not bind",
                  "no cap binds, so more money would not change the return",
                  "total: no cap binds, so more money would not change the return"}),
    [](const auto& row) { return std::string(row.param.Name); });

struct TSummaryCase {
    const char* Name;
    TReturnLimits Limits;
    const char* Summary;
};

void PrintTo(const TSummaryCase& row, std::ostream* out) { *out << row.Name; }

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
                     "Your $2,500 minimum in Blue Chip holds the return back most: with a $1 lower minimum in Blue "
                     "Chip, the return would rise by less than 0.01 percentage points, from 7.27 %."},
        TSummaryCase{"BindsWithoutGain",
                     {.Return = 5, .Limits = {Relaxed(TLimitKind::Total, 0, 30000, 0)}, .Costliest = std::nullopt},
                     "No limit holds the return back: relaxing any one of them by one step would not raise the "
                     "return."},
        TSummaryCase{"NothingBinds",
                     {.Return = 0, .Limits = {{.Kind = TLimitKind::Total, .Limit = 30000}}, .Costliest = std::nullopt},
                     "No limit holds the return back: no cap, minimum or total binds."}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
