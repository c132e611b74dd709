// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case by Unicode's rules: the paths the window shows and compares may hold any letters.
#include "logic/LetterCase.h"

#include <gtest/gtest.h>

namespace {

struct TLowerCaseCase {
    const char* Text;
    const char* Lower;
};

class LowerCaseTest : public testing::TestWithParam<TLowerCaseCase> {};

TEST_P(LowerCaseTest, LowersEveryLetter) { EXPECT_EQ(LowerCase(GetParam().Text), GetParam().Lower); }

INSTANTIATE_TEST_SUITE_P(Texts, LowerCaseTest,
                         testing::Values(TLowerCaseCase{"/Home/ÄRGER/Plan ΣΟΦΙΑ.PRT", "/home/ärger/plan σοφια.prt"},
                                         TLowerCaseCase{"", ""},
                                         // Not UTF-8: the byte reads as U+FFFD.
                                         TLowerCaseCase{"A\xff", "a\xef\xbf\xbd"}));

struct TComparisonCase {
    const char* A;
    const char* B;
    bool Equal;
};

class EqualIgnoringCaseTest : public testing::TestWithParam<TComparisonCase> {};

TEST_P(EqualIgnoringCaseTest, ComparesWithoutRegardToCase) {
    EXPECT_EQ(EqualIgnoringCase(GetParam().A, GetParam().B), GetParam().Equal);
    EXPECT_EQ(EqualIgnoringCase(GetParam().B, GetParam().A), GetParam().Equal);
}

INSTANTIATE_TEST_SUITE_P(Texts, EqualIgnoringCaseTest,
                         testing::Values(TComparisonCase{"/Plans/Ärger.prt", "/plans/ärger.PRT", true},
                                         // Full case folding: one letter may fold to two.
                                         TComparisonCase{"Straße", "STRASSE", true},
                                         TComparisonCase{"/plans/a.prt", "/plans/a.prt.bak", false},
                                         // Bytes that are not UTF-8 both read as U+FFFD.
                                         TComparisonCase{"/x/\xff/A", "/X/\xfe/a", true},
                                         TComparisonCase{"/x/\xff/A", "/x/B", false}));

} // namespace
