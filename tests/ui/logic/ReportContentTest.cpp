// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/ReportContent.h"

#include "logic/FileNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SolvedOptimizer.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct TNameCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters
    // and digits, as GoogleTest requires.
    const char* label;
    const char* fileName;
    const char* name;
};

class PortfolioNameTest : public testing::TestWithParam<TNameCase> {};

// The folder goes first, whether it ends in a backslash, a slash or a drive's colon, and only then
// is the name cut. That is why the dot in My.Docs does no harm, while my.plan.prt still loses
// everything after my.
TEST_P(PortfolioNameTest, IsTheFileNameCutBeforeItsFirstDot) {
    EXPECT_EQ(PortfolioNameOf(GetParam().fileName), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PortfolioNameTest,
    testing::Values(TNameCase{"WindowsPath", "C:\\Plans\\Retirement.prt", "Retirement"},
                    TNameCase{"DottedFolder", "C:\\My.Docs\\Plan.prt", "Plan"},
                    TNameCase{"TwoDots", "C:\\Plans\\my.plan.prt", "my"},
                    TNameCase{"NoDot", "C:\\Plans\\Savings", "Savings"}, TNameCase{"DriveColon", "D:Plan.prt", "Plan"},
                    TNameCase{"NoFolder", "Plain", "Plain"},
                    TNameCase{"LinuxPath", "/home/ann/My.Docs/New Portfolio.prt", "New Portfolio"}),
    [](const testing::TestParamInfo<TNameCase>& row) { return std::string(row.param.label); });

// The caller passes the date in, month name included, so the expected texts do not depend on the
// clock or the locale.
const TReportDate March5{"March", 5, 1999};

TEST(ReportContent, FillsTheHeadAndTheOverviewTexts) {
    TSolvedOptimizer solved({{"Alpha", 2500.0L}, {"Beta", 1234567.0L}});
    TReportContent report;
    FillReport(report, solved.Optimizer, March5, ",");

    EXPECT_EQ(report.ProgramName, "Kestova! Mutual Funds v1.2");
    EXPECT_EQ(report.PortfolioName, "Retirement");
    EXPECT_EQ(report.Date, "March 5, 1999");
    EXPECT_EQ(report.Results.Goal, "Growth");
    // The sum of both funds, 2,500 + 1,234,567.
    EXPECT_EQ(report.Results.Amount, "$1,237,067");
    EXPECT_EQ(report.Results.Return, "8.4%");
    // The three shares are not adjusted to add up to 100: here they make 100.1.
    EXPECT_EQ(report.Results.ActualStocks, "79.8%");
    EXPECT_EQ(report.Results.ActualBonds, "20.3%");
    EXPECT_EQ(report.Results.ActualCash, "0.0%");
    EXPECT_EQ(report.Results.DesiredStocks, "80.0%");
    EXPECT_EQ(report.Results.DesiredBonds, "20.0%");
    EXPECT_EQ(report.Results.DesiredCash, "0.0%"); // Epsilon
    EXPECT_EQ(report.Disclaimer,
              "This is not professional investment advice.  Orvalis Software and its affiliates are not "
              "responsible for the resulting use of this program.  Please see the Help file for additional "
              "disclaimer information.");
}

TEST(ReportContent, ShowsFundsAboveOneDollarInFundOrderWithTheCallersSeparator) {
    // The limit is strict: Gamma at exactly $1.00 is left out, while Alpha at $1.01 stays, though
    // its text is a plain $1. The mixed names show that nothing sorts the funds.
    TSolvedOptimizer solved({{"beta", 2000.0L}, {"Gamma", 1.00L}, {"Alpha", 1.01L}, {"Delta", 1000.0L}});
    TReportContent report;
    FillReport(report, solved.Optimizer, March5, ".");

    EXPECT_THAT(report.DetailFunds, ElementsAre("beta", "Alpha", "Delta"));
    EXPECT_THAT(report.DetailAmounts, ElementsAre("$2.000", "$1", "$1.000"));
    ASSERT_EQ(report.Slices.size(), 3u);
    EXPECT_EQ(report.Slices[0].Label, "beta");
    EXPECT_EQ(report.Slices[1].Label, "Alpha");
    EXPECT_EQ(report.Slices[2].Label, "Delta");
    // 1.01 has no exact binary form, so the expected value goes through Real6 and back; the bare
    // literal could differ in its last digits.
    EXPECT_EQ(report.Slices[1].Value, FromReal6(Real6(1.01L)));
    EXPECT_EQ(report.Slices[0].Mark, "beta 66.6%");
    // 1.01 of about 3,002 is 0.03%, which rounds to 0.0 and then loses its zero decimal, as whole
    // shares do.
    EXPECT_EQ(report.Slices[1].Mark, "Alpha 0%");
    EXPECT_EQ(report.Slices[2].Mark, "Delta 33.3%");
    // 2,000 + 1 + 1.01 + 1,000 = 3,002.01, with Gamma's dollar counted.
    EXPECT_EQ(report.Results.Amount, "$3.002"); // the totals keep the hidden amount
}

TEST(ReportContent, WholeSharesMarkWithoutDecimals) {
    TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
    TReportContent report;
    FillReport(report, solved.Optimizer, March5, ",");
    // 3,000 of 4,000 is 75.0%, shown without the zero decimal. Mark is the fund's name followed by
    // the text that Share holds alone.
    EXPECT_EQ(report.Slices[0].Mark, "Alpha 75%");
    EXPECT_EQ(report.Slices[1].Mark, "Beta 25%");
    EXPECT_EQ(report.Slices[0].Share, "75%");
    EXPECT_EQ(report.Slices[1].Share, "25%");
}

TEST(ReportContent, NotesKeepTheirLineBreaksAndNoneLeaveTheBoxEmpty) {
    TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
    TReportContent report;
    FillReport(report, solved.Optimizer, March5, ",");
    EXPECT_THAT(report.Notes, IsEmpty());

    // Notes are joined by one line break each. A \r\n has to count as a single break, or an empty
    // line would appear after Third; a lone \r becomes \n as well. The blank line and the indent
    // inside the first note stay as they are.
    solved.Optimizer.Notes = {"First.\n\n  1. Second.", "Third\r\nfourth\rfifth"};
    FillReport(report, solved.Optimizer, March5, ",");
    EXPECT_EQ(report.Notes, "First.\n\n  1. Second.\nThird\nfourth\nfifth");
}

// Each cap that is set heads the notes with how close the plan comes to it: the largest amount's
// share of them all, and their mean score.
TEST(ReportContent, CapsHeadTheNotes) {
    TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
    // A reference into the optimizer, so the caps and scores set below reach the next FillReport
    // without another solve; the amounts stay at 3,000 and 1,000.
    TPortfolioInfo& portfolio = solved.Optimizer.Portfolio;
    portfolio.Funds.Items(0).RiskScore = 5;
    portfolio.Funds.Items(1).RiskScore = 2;
    portfolio.MaxFundShare = 75;
    solved.Optimizer.Notes = {"A note."};
    TReportContent report;
    FillReport(report, solved.Optimizer, March5, ",");
    // 3,000 of 4,000 is 75.0%. The cap on the average risk is not set yet and so has no line.
    EXPECT_EQ(report.Notes, "At most in one fund: 75 % (largest 75.0 %).\nA note.");
    // The cap is kept in tenths, so 45 reads 4.5. The plan's mean is weighted by the amounts:
    // (3,000 * 5 + 1,000 * 2) / 4,000 = 4.25, where a plain mean of the scores would be 3.5.
    portfolio.MaxAverageRisk = 45;
    FillReport(report, solved.Optimizer, March5, ",");
    EXPECT_EQ(report.Notes,
              "At most in one fund: 75 % (largest 75.0 %).\n"
              "Average risk at most: 4.5 (plan 4.25).\nA note.");
}

TEST(ReportContent, AFillReplacesEverythingOfTheOneBefore) {
    TSolvedOptimizer first({{"Alpha", 3000.0L}, {"Beta", 1000.0L}, {"Gamma", 500.0L}});
    first.Optimizer.Notes = {"A note"};
    TSolvedOptimizer second({{"Delta", 700.0L}, {"Echo", 300.0L}});
    second.Optimizer.Portfolio.FileName = "C:\\Plans\\Other.prt";

    TReportContent report;
    FillReport(report, first.Optimizer, March5, ",");
    // The same fill twice would double the funds and slices if the lists were appended to rather
    // than replaced.
    FillReport(report, first.Optimizer, March5, ",");
    EXPECT_THAT(report.DetailFunds, ElementsAre("Alpha", "Beta", "Gamma"));
    EXPECT_EQ(report.Slices.size(), 3u);
    EXPECT_EQ(report.Notes, "A note");

    // Fewer funds and no notes this time, so a third fund or an old note left behind would show.
    FillReport(report, second.Optimizer, {"April", 30, 2024}, ",");
    EXPECT_EQ(report.PortfolioName, "Other");
    EXPECT_EQ(report.Date, "April 30, 2024");
    EXPECT_THAT(report.DetailFunds, ElementsAre("Delta", "Echo"));
    EXPECT_THAT(report.DetailAmounts, ElementsAre("$700", "$300"));
    EXPECT_EQ(report.Slices.size(), 2u);
    EXPECT_THAT(report.Notes, IsEmpty());
}

// The Details box holds every fund it has room for; when not all fit, its last line says how many
// funds and how much money it leaves out (amounts under $1 are no line at all).
struct TDetailCase {
    const char* label;
    // Counts lines, not funds: the line for the rest takes one of them.
    std::size_t room;
    std::vector<std::string> funds;
    std::vector<std::string> amounts;
};

class DetailLinesTest : public testing::TestWithParam<TDetailCase> {};

TEST_P(DetailLinesTest, LeaveOutOnlyWhatTheLastLineNames) {
    // Tiny lies under a dollar and sits in the middle, so it must be skipped without ending the
    // list or raising the number of funds left out.
    TSolvedOptimizer solved(
        {{"Alpha", 3000.0L}, {"Beta", 1500.4L}, {"Tiny", 0.5L}, {"Gamma", 1250.0L}, {"Delta", 250.2L}});
    TReportContent report;
    FillReport(report, solved.Optimizer, March5, ".");
    const TDetailLines lines = DetailLinesFor(report, GetParam().room);
    EXPECT_EQ(lines.Funds, GetParam().funds);
    EXPECT_EQ(lines.Amounts, GetParam().amounts);
}

// With room for 3, two funds and the rest line remain: 1,250 + 250.2 gives $1.500. With room for 1
// only the rest is left, and it is summed before rounding: 3,000 + 1,500.4 + 1,250 + 250.2 =
// 6,000.6 gives $6.001, while the rounded texts would add up to $6.000.
INSTANTIATE_TEST_SUITE_P(
    Rooms, DetailLinesTest,
    testing::Values(
        TDetailCase{"RoomToSpare", 9, {"Alpha", "Beta", "Gamma", "Delta"}, {"$3.000", "$1.500", "$1.250", "$250"}},
        TDetailCase{"JustRoom", 4, {"Alpha", "Beta", "Gamma", "Delta"}, {"$3.000", "$1.500", "$1.250", "$250"}},
        TDetailCase{"OneShort", 3, {"Alpha", "Beta", "and 2 more"}, {"$3.000", "$1.500", "$1.500"}},
        TDetailCase{"OneLine", 1, {"and 4 more"}, {"$6.001"}}),
    [](const testing::TestParamInfo<TDetailCase>& row) { return std::string(row.param.label); });

} // namespace
