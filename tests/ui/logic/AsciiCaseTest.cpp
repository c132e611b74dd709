// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/AsciiCase.h"

#include <gtest/gtest.h>

namespace {

// Checks the ASCII-only lower-casing and the comparison that ignores ASCII case. Each row of the
// table holds a text and its expected lower-case form, and one parameterised test passes the row
// through both functions. The rows cover letters, the bytes just outside A to Z and a to z, bytes
// above 0x7F that must come through unchanged, and the empty text; a separate test lists pairs
// that must stay unequal.
struct TAsciiCase {
    const char* Name;
    const char* Text;
    const char* Lower;
};

class AsciiLowerCaseTest : public testing::TestWithParam<TAsciiCase> {};

TEST_P(AsciiLowerCaseTest, LowersOnlyAToZ) {
    EXPECT_EQ(AsciiLowerCase(GetParam().Text), GetParam().Lower);
    EXPECT_TRUE(EqualIgnoringAsciiCase(GetParam().Text, GetParam().Lower));
}

INSTANTIATE_TEST_SUITE_P(Words, AsciiLowerCaseTest,
                         testing::Values(TAsciiCase{"Words", "Conservative GROWTH", "conservative growth"},
                                         TAsciiCase{"NeighboursOfAToZ", "AZ@[`{az", "az@[`{az"},
                                         TAsciiCase{"OtherBytesStand", "ÄRGER \xff", "Ärger \xff"},
                                         TAsciiCase{"Empty", "", ""}),
                         [](const testing::TestParamInfo<TAsciiCase>& param) { return param.param.Name; });

TEST(AsciiCaseTest, DifferentWordsStayDifferent) {
    EXPECT_FALSE(EqualIgnoringAsciiCase("Growth", "Growth "));
    EXPECT_FALSE(EqualIgnoringAsciiCase("Growth", "Grow"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("@", "`")); // 0x40 and 0x60 differ only in the case bit
    EXPECT_FALSE(EqualIgnoringAsciiCase("É", "é"));
}

} // namespace
