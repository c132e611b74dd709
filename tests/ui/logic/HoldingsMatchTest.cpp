// SPDX-License-Identifier: GPL-3.0-or-later
// Matching a broker's positions against the fund list: by identifier, by name, new funds with and
// without a split, funds no longer held, the rounding, and the positions the list cannot take.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "logic/HoldingsMatch.h"
#include "portfolio/FieldRanges.h"

namespace {

// Matches statements against small fund lists and checks both halves of the import:
// PreviewHoldings works out one row per affected fund without touching the list, and ApplyHoldings
// then carries those rows into it. The fixture sets up a list and a statement that together
// produce a match by identifier, a match by name, new funds and a fund no longer held. The
// remaining tests feed statements that must be refused with EHoldingsMatchError, whose text is
// compared word for word.
THeldPosition Position(std::string name, std::string ticker, std::string id, double value,
                       std::optional<TStatementSplit> split = std::nullopt) {
    // The counter runs on across calls and is not reset between tests, so the number in a
    // position's text depends on what ran before. The tests built on this helper do not compare
    // that text; those that check messages write it out themselves.
    static int count = 0;
    return {std::move(name), std::move(ticker), std::move(id), value, split, "position " + std::to_string(++count)};
}

// The return of 7.5 is a marker: a later test checks that applying a statement leaves it as it
// was. The reference points into the list, so a caller can go on changing the fund.
TFundInfo& AddFund(TFundInfoList& funds, const std::string& name, const std::string& identifier, std::int32_t held) {
    TFundInfo& fund = funds.Add();
    fund.Name = name;
    fund.Identifier = identifier;
    fund.Held = held;
    fund.Return = 7.5;
    return fund;
}

// Four funds and five positions, chosen so that the outcomes differ. "Never Held" has no holding
// and no matching position, so it gets no row at all, while "Old Fund" has 1200 and no position,
// so it gets one that takes it to 0.
class HoldingsMatchTest : public testing::Test {
protected:
    void SetUp() override {
        AddFund(funds_, "Harbor Total Market", "htmix", 4000);
        AddFund(funds_, "Lakeside Bond Fund", "", 0);
        AddFund(funds_, "Old Fund", "OLDFX", 1200);
        AddFund(funds_, "Never Held", "", 0);
        statement_.Date = "2026-12-31";
        statement_.Positions = {
            Position("Harbor Total Market Index Fund", "HTMIX", "123456789", 4976.5),
            Position("  Lakeside Bond Fund ", "", "987654321", 3075.49),
            Position("Riverside Short-Term Treasury Fund Investor", "RSTTX", "US4642874576", 2499.6,
                     TStatementSplit{0, 92.5, 7.5}),
            Position("never held", "", "", 10),
            Position("Harbor, second account", "HTMIX", "", 100.25),
        };
    }

    TFundInfoList funds_;
    THoldingsStatement statement_;
};

TEST_F(HoldingsMatchTest, PreviewSaysWhatEachFundWillHold) {
    const THoldingsPreview preview = PreviewHoldings(statement_, funds_);
    // The loop below indexes the expected rows by the size of the preview, so another number of
    // rows has to stop the test here.
    ASSERT_EQ(preview.Rows.size(), 5U);
    struct TExpected {
        THoldingChange Change;
        std::string Fund;
        std::string Identifier;
        bool ByIdentifier;
        std::int32_t Before;
        std::int32_t After;
        int Index;
    };
    // Rows stand in the order in which the statement first names their funds, followed by the fund
    // it leaves out. Five positions give four rows, because the two for HTMIX share one, and "Old
    // Fund" adds the fifth. An index of -1 marks a fund that is not in the list yet.
    const TExpected expected[] = {
        // An identifier matches in any letter case, and a security id as well as a ticker; the
        // positions of one fund add up before the rounding (4976.5 + 100.25).
        {THoldingChange::Matched, "Harbor Total Market", "htmix", true, 4000, 5077, 0},
        // The name as the fund editor takes it, blanks around it left out; the fund takes the
        // position's id as its identifier. A new fund's name is cut to 30 characters.
        {THoldingChange::Matched, "Lakeside Bond Fund", "987654321", false, 0, 3075, 1},
        {THoldingChange::New, "Riverside Short-Term Treasury", "RSTTX", false, 0, 2500, -1},
        // Letter case counts in names: another fund.
        {THoldingChange::New, "never held", "", false, 0, 10, -1},
        {THoldingChange::NoLongerHeld, "Old Fund", "OLDFX", false, 1200, 0, 2},
    };
    for (std::size_t i = 0; i < preview.Rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const THoldingRow& row = preview.Rows[i];
        EXPECT_EQ(row.Change, expected[i].Change);
        EXPECT_EQ(row.Fund, expected[i].Fund);
        EXPECT_EQ(row.Identifier, expected[i].Identifier);
        EXPECT_EQ(row.ByIdentifier, expected[i].ByIdentifier);
        EXPECT_EQ(row.HeldBefore, expected[i].Before);
        EXPECT_EQ(row.HeldAfter, expected[i].After);
        EXPECT_EQ(row.FundIndex, expected[i].Index);
    }
    // The total adds the rounded amounts of the rows: 5077 + 3075 + 2500 + 10 = 10662. "Old Fund"
    // adds nothing, as it goes to 0.
    EXPECT_EQ(preview.Total, 5077 + 3075 + 2500 + 10);
    EXPECT_EQ(preview.Date, "2026-12-31");
    EXPECT_EQ(preview.Count(THoldingChange::Matched), 2);
    EXPECT_EQ(preview.Count(THoldingChange::New), 2);
    EXPECT_EQ(preview.Count(THoldingChange::NoLongerHeld), 1);
    // Nothing changes before the preview is applied.
    EXPECT_EQ(funds_.Count(), 4);
    EXPECT_EQ(funds_.Items(0).Held, 4000);
    EXPECT_EQ(funds_.Items(1).Identifier, "");
}

TEST_F(HoldingsMatchTest, ApplyingChangesHoldingsAndAddsUntickedFunds) {
    // The rows refer to funds by their index, so a preview belongs to the list it was made from,
    // in the order it had then.
    ApplyHoldings(PreviewHoldings(statement_, funds_), funds_);
    // The two new funds are appended at 4 and 5 in the order of their rows, which keeps the
    // indexes of the first four. A fund no longer held stays in the list with a holding of 0.
    ASSERT_EQ(funds_.Count(), 6);
    EXPECT_EQ(funds_.Items(0).Held, 5077);
    EXPECT_EQ(funds_.Items(1).Held, 3075);
    EXPECT_EQ(funds_.Items(1).Identifier, "987654321");
    EXPECT_EQ(funds_.Items(2).Held, 0);
    EXPECT_EQ(funds_.Items(3).Held, 0);
    EXPECT_EQ(funds_.HeldTotal(), 5077 + 3075 + 2500 + 10);
    // What the user typed stays.
    EXPECT_EQ(funds_.Items(0).Return, 7.5);
    EXPECT_TRUE(funds_.Items(0).Selected);

    const TFundInfo& split = funds_.Items(4);
    EXPECT_EQ(split.Name, "Riverside Short-Term Treasury");
    EXPECT_EQ(split.Identifier, "RSTTX");
    EXPECT_FALSE(split.Selected);
    EXPECT_EQ(split.Return, 0.0);
    EXPECT_FALSE(split.HasMinimum);
    EXPECT_EQ(split.Allocation.Stocks, Real6(Extended(0)));
    // 92.5 and 7.5 are sums of powers of two and survive the way into Real6 unchanged, so an exact
    // comparison holds.
    EXPECT_EQ(split.Allocation.Bonds, Real6(Extended(92.5)));
    EXPECT_EQ(split.Allocation.Cash, Real6(Extended(7.5)));

    // No split in the statement: unknown, which no share total of 100 can be mistaken for.
    const TFundInfo& unknown = funds_.Items(5);
    EXPECT_EQ(unknown.Name, "never held");
    EXPECT_FALSE(unknown.Selected);
    EXPECT_FALSE(
        IsHundredPercent(Real6(unknown.Allocation.Stocks + unknown.Allocation.Bonds + unknown.Allocation.Cash)));
}

// The first run leaves behind what the second needs to find its funds again: the new fund carries
// RSTTX although its name was cut, Lakeside has taken over its security id, and "Old Fund" is at 0
// and so no longer counts as dropped.
TEST_F(HoldingsMatchTest, TheSameStatementTwiceChangesNothingMore) {
    ApplyHoldings(PreviewHoldings(statement_, funds_), funds_);
    const THoldingsPreview again = PreviewHoldings(statement_, funds_);
    EXPECT_EQ(again.Count(THoldingChange::New), 0);
    EXPECT_EQ(again.Count(THoldingChange::NoLongerHeld), 0);
    for (const THoldingRow& row : again.Rows) {
        EXPECT_EQ(row.HeldBefore, row.HeldAfter) << row.Fund;
    }
}

// Message is the whole error text, including the place given in the position where the error names
// one.
struct TRefusedCase {
    const char* Name;
    std::vector<THeldPosition> Positions;
    std::string Message;
};

class RefusedHoldingsTest : public testing::TestWithParam<TRefusedCase> {};

// The list has one fund, so a position with the ticker HLDX meets an existing holding and the
// others would become new funds. Another type of exception is not caught and fails the test as
// well.
TEST_P(RefusedHoldingsTest, NamesThePosition) {
    TFundInfoList funds;
    AddFund(funds, "Held", "HLDX", 500);
    THoldingsStatement statement;
    statement.Positions = GetParam().Positions;
    try {
        PreviewHoldings(statement, funds);
        ADD_FAILURE() << "accepted";
    } catch (const EHoldingsMatchError& error) {
        EXPECT_EQ(error.what(), GetParam().Message);
    }
}

// The statement's new funds are refused where they would take the list past what a portfolio file
// holds, before anything changes, rather than leaving a list that can no longer be saved.
TEST(HoldingsLimitTest, NewFundsBeyondTheFileRefusedAtThePositionThatCrosses) {
    TFundInfoList funds;
    // Leaves room for exactly one more fund. "Fund 7" is in the list already and takes no room,
    // and the two positions for "Last One" become a single new fund, the 100,000th.
    for (int i = 0; i < MaxFileFunds - 1; ++i) {
        funds.Add().Name = "Fund " + std::to_string(i);
    }
    THoldingsStatement statement;
    statement.Positions = {{"Fund 7", "", "", 10.0, std::nullopt, "line 2"},
                           {"Last One", "", "", 20.0, std::nullopt, "line 3"},
                           {"Last One", "", "", 5.0, std::nullopt, "line 4"}};
    EXPECT_EQ(PreviewHoldings(statement, funds).Count(THoldingChange::New), 1);
    statement.Positions.push_back({"One Too Many", "", "", 1.0, std::nullopt, "line 5"});
    try {
        PreviewHoldings(statement, funds);
        ADD_FAILURE() << "accepted";
    } catch (const EHoldingsMatchError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "line 5: a new fund for One Too Many would make 100,001 funds, more than the 100,000 a portfolio "
                  "file holds");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, RefusedHoldingsTest,
    testing::Values(
        TRefusedCase{"NegativeValue",
                     {{"A", "", "", -25.0, std::nullopt, "line 3"}},
                     "line 3: a market value of $-25, which a fund cannot hold"},
        TRefusedCase{"NotANumber",
                     {{"A", "", "", std::numeric_limits<double>::quiet_NaN(), std::nullopt, "line 3"}},
                     "line 3: the market value is not a number"},
        TRefusedCase{
            "FundBeyondTheLargestAmount",
            {{"A", "HLDX", "", 9999999.0, std::nullopt, "line 2"}, {"A", "HLDX", "", 0.5, std::nullopt, "line 3"}},
            "line 3: the fund Held would hold $10,000,000, more than the largest amount, $9,999,999"},
        TRefusedCase{"TotalBeyondTheLargestAmount",
                     {{"A", "", "", 9999999.0, std::nullopt, "line 2"}, {"B", "", "", 1.0, std::nullopt, "line 3"}},
                     "the holdings add up to $10,000,000, more than the amount invested now can be, $9,999,999"},
        TRefusedCase{"NoName",
                     {{" ", "", "", 1.0, std::nullopt, "position 1"}},
                     "position 1: the position has no name, ticker or security id"}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
