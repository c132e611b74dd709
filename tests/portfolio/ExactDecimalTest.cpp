// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal rounding on the exact binary value: no second rounding, halves away from zero, and
// numbers of any size written in full (FormatFloat's test writes the largest one).
#include "portfolio/ExactDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct TRoundingCase {
    const char* Name;
    Extended Value;
    int Places;
    const char* Digits;
};

class RoundedDecimalDigitsTest : public testing::TestWithParam<TRoundingCase> {};

TEST_P(RoundedDecimalDigitsTest, RoundsTheExactValue) {
    EXPECT_EQ(RoundedDecimalDigits(GetParam().Value, GetParam().Places), GetParam().Digits);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundedDecimalDigitsTest,
    testing::Values(TRoundingCase{"Zero", 0.0L, 2, "0"}, TRoundingCase{"HalfRoundsAwayFromZero", 2.25L, 1, "23"},
                    TRoundingCase{"NegativeGivesTheDigitsOfItsMagnitude", -2.25L, 1, "23"},
                    TRoundingCase{"ExactHalfOfTheLastPlace", 0.125L, 2, "13"},
                    // 0.1 in binary lies a little above 1/10: it shows from the 22nd place on.
                    TRoundingCase{"TenthToTwentyPlaces", 0.1L, 20, "10000000000000000000"},
                    TRoundingCase{"TenthToTwentyFivePlaces", 0.1L, 25, "1000000000000000000013553"},
                    // Just below one half: rounding 0.5 added in extended precision would give 1.
                    TRoundingCase{"JustBelowAHalf", 0.5L - std::ldexp(1.0L, -65), 0, "0"},
                    TRoundingCase{"TinyValue", std::ldexp(1.0L, -70), 25, "8470"},
                    // The rounding carries into a new 32-bit limb.
                    TRoundingCase{"CarryIntoANewLimb", std::ldexp(1.0L, 32) - 0.5L, 0, "4294967296"},
                    // Zeros inside a nine-digit group of the conversion are written.
                    TRoundingCase{"ZerosWithinAGroup", 1e18L, 0, "1000000000000000000"},
                    TRoundingCase{"LargeWholeNumber", std::ldexp(1.0L, 70), 0, "1180591620717411303424"}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
