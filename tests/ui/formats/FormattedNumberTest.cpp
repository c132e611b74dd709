// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as spreadsheets show formatted cells: which forms are read as which number, and which
// look like numbers but are refused because they could mean two.
#include <gtest/gtest.h>

#include <string>

#include "formats/FormattedNumber.h"

namespace {

// Runs a table of cell texts through ReadFormattedNumber, each with the decimal comma setting it
// is read under and the number it must give, or none if it must be refused. One parameterized test
// serves both outcomes and chooses its checks by whether a number is expected. The cases are
// independent of each other, so a new form needs just a new row.
struct TNumberCase {
    const char* Text;
    bool DecimalComma;
    std::optional<double> Value; // none: not a number
};

class FormattedNumberTest : public testing::TestWithParam<TNumberCase> {};

TEST_P(FormattedNumberTest, ReadsAsASpreadsheetShowsIt) {
    // A start value that no case expects: a reader that reported success without storing a number
    // would be caught by the comparison.
    double value = -12345.0;
    const TNumberFault fault = ReadFormattedNumber(GetParam().Text, GetParam().DecimalComma, value);
    if (GetParam().Value) {
        // Stops here on a refusal, since the value would then mean nothing.
        ASSERT_EQ(fault, TNumberFault::None);
        EXPECT_DOUBLE_EQ(value, *GetParam().Value);
    } else {
        // After a refusal just the fault is checked; what the reader leaves in value is not laid
        // down here.
        EXPECT_EQ(fault, TNumberFault::NotANumber);
    }
}

// The setting decides about a lone comma: 1,5 is 1.5 with a decimal comma, while 2,5 without it is
// refused, as a group of thousands needs three digits. With both signs present the last one is the
// decimal sign, so 1.234,56 gives 1234.56 under either setting. A percent sign does not scale: 5 %
// is 5. Some literals are split because a hex escape swallows the hex digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Cells, FormattedNumberTest,
    testing::Values(TNumberCase{"2500", false, 2500}, TNumberCase{"1.5", true, 1.5}, TNumberCase{"1,5", true, 1.5},
                    TNumberCase{"$2,500", false, 2500}, TNumberCase{"$2,500.75", false, 2500.75},
                    TNumberCase{"-$1,234.50", false, -1234.5}, TNumberCase{"$-1,234.50", false, -1234.5},
                    TNumberCase{"(1,234.50)", false, -1234.5}, TNumberCase{"1,234,567", true, 1234567},
                    TNumberCase{"1.234,56", true, 1234.56}, TNumberCase{"1.234,56", false, 1234.56},
                    TNumberCase{"1,234.56", true, 1234.56}, TNumberCase{"1.234.567", false, 1234567},
                    TNumberCase{"1 234,56 \xE2\x82\xAC", true, 1234.56},
                    TNumberCase{"1\xC2\xA0"
                                "234\xE2\x80\xAF"
                                "567",
                                false, 1234567},
                    TNumberCase{"1'234.5", false, 1234.5}, TNumberCase{"USD 12.5", false, 12.5},
                    TNumberCase{"12.5 EUR", false, 12.5},
                    TNumberCase{"\xC2\xA3"
                                "3",
                                false, 3},
                    TNumberCase{"5 %", false, 5}, TNumberCase{"-2.5%", false, -2.5}, TNumberCase{"7,5 %", true, 7.5},
                    // Refused: what could be read two ways, or is not a number at all.
                    TNumberCase{"2,5", false, std::nullopt}, TNumberCase{"12,34,567", false, std::nullopt},
                    TNumberCase{"1,2345", false, std::nullopt}, TNumberCase{"1.234.5", false, std::nullopt},
                    TNumberCase{"1,234.5.6", false, std::nullopt}, TNumberCase{",500", false, std::nullopt},
                    TNumberCase{"1,234.", false, std::nullopt}, TNumberCase{"$", false, std::nullopt},
                    TNumberCase{"$5 %", false, std::nullopt}, TNumberCase{"$5 USD", false, std::nullopt},
                    TNumberCase{"--5", false, std::nullopt}, TNumberCase{"(-5)", false, std::nullopt},
                    TNumberCase{"5 % %", false, std::nullopt}, TNumberCase{"12abc", false, std::nullopt},
                    TNumberCase{"1 2", false, std::nullopt}));

} // namespace
