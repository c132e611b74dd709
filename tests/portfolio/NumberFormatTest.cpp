// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/NumberFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Pins down the text that FormatFloat and FormatLongDate produce. Each row holds a pattern, a
// value, the expected text and a group separator, and one parameterized test runs the rows of all
// suites, which are grouped by kind of pattern. The separate tests below them cover exact
// rounding, very large numbers and dates. Throughout, halves round away from zero, and the part
// after a semicolon shapes negative results.
struct TFormatCase {
    const char* pattern;
    Extended value;
    const char* expected;
    // Comes last with a default, so that only rows about another separator need to name one.
    const char* separator = ",";
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row. The
// value is narrowed to double for display only, so 1e-4000 shows as 0.
void PrintTo(const TFormatCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" of " << double(c.value) << " -> " << c.expected;
}

class FormatFloatTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(FormatFloatTest, WritesThePatternsText) {
    const TFormatCase& c = GetParam();
    EXPECT_EQ(FormatFloat(c.pattern, c.value, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Percentages, FormatFloatTest,
                         testing::Values(TFormatCase{"0.0%;-0.0%", 12.34L, "12.3%"},
                                         TFormatCase{"0.0%;-0.0%", 2.25L, "2.3%"}, // halves away from zero
                                         TFormatCase{"0.0%;-0.0%", -2.25L, "-2.3%"},
                                         TFormatCase{"0.0%;-0.0%", 0.0L, "0.0%"},
                                         TFormatCase{"0.0%;-0.0%", 1234.5L, "1234.5%"}, // no "," asked for
                                         TFormatCase{"0.0%;-0.0%", -0.04L, "0.0%"}));   // rounds to zero

// Rounding comes before grouping: 999.5 becomes 1000 and so gains a separator. The minus sign
// stands after the dollar sign, as the second section has it, and -0.4 loses it because it rounds
// to zero. The no-break space takes two bytes in UTF-8, so a separator can be longer than one
// char.
INSTANTIATE_TEST_SUITE_P(Dollars, FormatFloatTest,
                         testing::Values(TFormatCase{"$,0;$-,0", 0.5L, "$1"}, TFormatCase{"$,0;$-,0", 0.0L, "$0"},
                                         TFormatCase{"$,0;$-,0", 999.5L, "$1,000"},
                                         TFormatCase{"$,0;$-,0", 1234567.0L, "$1,234,567"},
                                         TFormatCase{"$,0;$-,0", -1234567.5L, "$-1,234,568"},
                                         TFormatCase{"$,0;$-,0", -0.4L, "$0"}, TFormatCase{"$,0;$-,0", 123.0L, "$123"},
                                         TFormatCase{"$,0;$-,0", 1234567.0L, "$1.234.567", "."},
                                         TFormatCase{"$,0;$-,0", 1234567.0L, "$1\u00a0234\u00a0567", "\u00a0"},
                                         TFormatCase{"$,0;$-,0", 1e20L, "$100,000,000,000,000,000,000"}));

INSTANTIATE_TEST_SUITE_P(Plain, FormatFloatTest,
                         testing::Values(TFormatCase{"0.0;-0.0", 2.25L, "2.3"}, TFormatCase{"0.0;-0.0", -0.05L, "-0.1"},
                                         TFormatCase{"0.0;-0.0", 0.0L, "0.0"},
                                         TFormatCase{"0.00;-0.00", 0.125L, "0.13"}, // an exact tie in binary
                                         TFormatCase{"0.00;-0.00", -3.14159L, "-3.14"},
                                         TFormatCase{"0.00;-0.00", 0.0L, "0.00"},
                                         TFormatCase{"0.00;-0.00", 1e-4000L, "0.00"}, TFormatCase{"0;-0", 2.5L, "3"},
                                         TFormatCase{"0;-0", -0.5L, "-1"}, TFormatCase{"0;-0", -0.4L, "0"},
                                         TFormatCase{"0;-0", -0.0L, "0"}, TFormatCase{"0;-0", 1234567.0L, "1234567"}));

// A "#" after the point drops a zero: 12.04 rounds to 12.0 and is written "12%", with no point
// left over. The leading "##" neither pad nor limit the whole part, so 1234.56 keeps all its
// digits.
INSTANTIATE_TEST_SUITE_P(ChartMarks, FormatFloatTest,
                         testing::Values(TFormatCase{"##0.#%", 12.5L, "12.5%"}, TFormatCase{"##0.#%", 12.0L, "12%"},
                                         TFormatCase{"##0.#%", 12.04L, "12%"}, TFormatCase{"##0.#%", 0.0L, "0%"},
                                         TFormatCase{"##0.#%", 0.25L, "0.3%"}, TFormatCase{"##0.#%", 99.96L, "100%"},
                                         TFormatCase{"##0.#%", 1234.56L, "1234.6%"}));

TEST(FormatFloat, RoundsTheExactValueNotAnApproximation) {
    // Just below one half: adding 0.5 in extended precision would round up to 1.
    EXPECT_EQ(FormatFloat("0;-0", 0.5L - std::ldexp(1.0L, -65)), "0");
    // 0.15 as a double lies below 0.15, and its stored Real6 neighbour of 0.1 above 0.1.
    EXPECT_EQ(FormatFloat("0.0;-0.0", 0.15), "0.1");
    EXPECT_EQ(FormatFloat("0.00;-0.00", Real6(0.1L)), "0.10");
    // 2 to the power of 70 has 22 digits, more than a 64-bit integer can hold.
    EXPECT_EQ(FormatFloat("0;-0", std::ldexp(1.0L, 70)), "1180591620717411303424");
}

TEST(FormatFloat, WritesTheLargestExtendedNumberInFull) {
    std::string text = FormatFloat("0;-0", LDBL_MAX);
    // LDBL_MAX is about 1.19e4932, hence 4933 digits before the point.
    EXPECT_EQ(text.size(), 4933u);
    EXPECT_EQ(text.substr(0, 19), "1189731495357231765");
}

// The month name comes from the caller, so any language works. The year is padded to four digits,
// 999 becoming 0999, but the day is not.
TEST(FormatLongDate, WritesMonthDayWithoutLeadingZeroAndFourDigitYear) {
    EXPECT_EQ(FormatLongDate("March", 5, 1999), "March 5, 1999");
    EXPECT_EQ(FormatLongDate("Dezember", 31, 2024), "Dezember 31, 2024");
    EXPECT_EQ(FormatLongDate("May", 1, 999), "May 1, 0999");
}

} // namespace
