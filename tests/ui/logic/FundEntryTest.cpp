// SPDX-License-Identifier: GPL-3.0-or-later
// The fund editor's reading of numbers and its share total, without the dialog.
#include "logic/FundEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how typed texts become the numbers of a fund and how a fund turns back into texts. Two
// tables feed GetTextValue, one with texts it accepts and one with texts it refuses by throwing.
// The plain tests after them move on to the share total, the starting values of a new fund, the
// round trip through TextsOfFund, ReadFundValues and WriteFundValues, and the order of the checks
// in FirstWarning. Each test builds its own funds and texts, so they can run in any order.
struct TTextValueCase {
    const char* Name;
    const char* Text;
    double Value; // every expected value is exact in Real6 or stored from it
};

class TextValuesTest : public testing::TestWithParam<TTextValueCase> {};

TEST_P(TextValuesTest, ReadAsNumbers) { EXPECT_EQ(double(FromReal6(GetTextValue(GetParam().Text))), GetParam().Value); }

INSTANTIATE_TEST_SUITE_P(
    FundEntry, TextValuesTest,
    testing::Values(TTextValueCase{"whole", "60", 60.0}, TTextValueCase{"blanks_around", "  12.5 ", 12.5},
                    TTextValueCase{"empty", "", 0.0}, TTextValueCase{"only_blanks", "   ", 0.0},
                    TTextValueCase{"lone_point", ".", 0.0}, TTextValueCase{"leading_point", ".125", 0.125},
                    TTextValueCase{"trailing_point", "5.", 5.0},
                    TTextValueCase{"tenth_rounded_to_Real6", "0.1", double(FromReal6(Real6(0.1L)))}),
    [](const auto& row) { return std::string(row.param.Name); });

class TextsThatAreNoNumberTest : public testing::TestWithParam<const char*> {};

TEST_P(TextsThatAreNoNumberTest, AreRefusedWithTheirText) {
    const std::string text = GetParam();
    try {
        GetTextValue(text);
        // Reached when the text was accepted. Without it a conversion that does not throw would
        // let the test pass without a single check.
        FAIL() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid number.");
    }
}

INSTANTIATE_TEST_SUITE_P(FundEntry, TextsThatAreNoNumberTest, testing::Values("12.5.", "abc", "1e2", "1 2", ".."));

TEST(FundEntry, DecimalHundredCountsAsHundred) {
    // 16.2 + 83.8 is one unit in the last place above 100 in Real6; it stands for 100.
    const Real6 sum = FromReal6(GetTextValue("16.2")) + FromReal6(GetTextValue("83.8"));
    // Secures the premise of the test: if this sum were exactly 100, the next check would pass
    // with a plain comparison too and prove nothing about the tolerance.
    EXPECT_NE(FromReal6(sum), 100.0L);
    EXPECT_TRUE(IsHundredPercent(sum));
    const TShareTotal total = ShareTotal("16.2", "83.8", "");
    EXPECT_EQ(total.Caption, "100.0%");
    EXPECT_FALSE(total.AllocationError);
    // The nearest decimal totals the fields can hold are refused.
    EXPECT_TRUE(ShareTotal("16.2", "83.8", ".001").AllocationError);
    // The totals tried here lie a thousandth on either side: 16.2 + 83.8 + 0.001 = 100.001 above
    // and 16.2 + 83.7 + 0.099 = 99.999 below. A wider tolerance in IsHundredPercent would let one
    // of them through.
    EXPECT_TRUE(ShareTotal("16.2", "83.7", ".099").AllocationError);
    EXPECT_FALSE(ShareTotal("33.3", "33.3", "33.4").AllocationError);
}

// The list has a gap on purpose. Numbering by count would give "Fund 3", which is taken; the
// lowest free number gives "Fund 2".
TEST(FundEntry, StartingTextsOfANewFund) {
    TFundInfoList funds;
    funds.Add().Name = "Fund 1";
    funds.Add().Name = "Fund 3";
    TFundInfo fund;
    SetStartingValues(fund, funds);
    const TFundTexts texts = TextsOfFund(fund);
    EXPECT_EQ(texts.Name, "Fund 2");
    EXPECT_EQ(texts.Return, "10.00");
    EXPECT_EQ(texts.Stocks + "/" + texts.Bonds + "/" + texts.Cash, "60.0/30.0/10.0");
    EXPECT_EQ(texts.Minimum, "500");
    EXPECT_FALSE(texts.HasMinimum);
}

// The plan fields open as texts and come back from them; blanks around them are dropped.
TEST(FundEntry, PlanFieldsGoThroughTheirTexts) {
    TFundInfo fund;
    fund.Name = "Index";
    EXPECT_EQ(TextsOfFund(fund).Held + "|" + TextsOfFund(fund).RiskScore + "|" + TextsOfFund(fund).Identifier, "0||");
    fund.Held = 9999999;
    fund.RiskScore = 7;
    fund.Identifier = "US9229087690";
    TFundTexts texts = TextsOfFund(fund);
    EXPECT_EQ(texts.Held + "|" + texts.RiskScore + "|" + texts.Identifier, "9999999|7|US9229087690");
    TFundValues values = ReadFundValues(texts, TFundEditorMode::Edit);
    EXPECT_EQ(values.Held, 9999999);
    EXPECT_EQ(values.RiskScore, 7);
    EXPECT_EQ(values.Identifier, "US9229087690");

    // An empty amount reads as 0 and a blank score as NoRiskScore, so neither field has to be
    // filled in. The values go into a fresh fund to show what WriteFundValues itself stores.
    texts.Held = "";
    texts.RiskScore = " ";
    texts.Identifier = " VTSAX ";
    values = ReadFundValues(texts, TFundEditorMode::Edit);
    TFundInfo written;
    WriteFundValues(values, written);
    EXPECT_EQ(written.Held, 0);
    EXPECT_EQ(written.RiskScore, NoRiskScore);
    EXPECT_EQ(written.Identifier, "VTSAX");
}

// A risk score is empty or 1 to 7; OK refuses any other, naming the fund.
TEST(FundEntry, RiskScoreOutsideItsRangeIsTheLastWarning) {
    const TFundInfoList funds;
    TFundTexts texts = TextsOfFund(TFundInfo());
    texts.Name = "Index";
    texts.Return = "7";
    texts.Stocks = "100";
    for (const char* score : {"", " ", "1", "7"}) {
        texts.RiskScore = score;
        EXPECT_EQ(FirstWarning(texts, false, TFundEditorMode::Edit, funds), std::nullopt) << score;
    }
    for (const char* score : {"0", "8", "9"}) {
        texts.RiskScore = score;
        EXPECT_EQ(FirstWarning(texts, false, TFundEditorMode::Edit, funds),
                  std::optional<std::string>("The risk score of \"Index\" must lie between 1 and 7."))
            << score;
    }
    // The score is still "9" from the loop above, so the texts now have two faults and the result
    // shows which check runs first.
    texts.Return = "0"; // an earlier check comes first
    EXPECT_EQ(FirstWarning(texts, false, TFundEditorMode::Edit, funds),
              std::optional<std::string>(InvalidReturnWarning));
}

} // namespace
