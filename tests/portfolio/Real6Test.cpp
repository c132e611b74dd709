// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/Real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

namespace {

struct TByteCase {
    const char* name;
    Extended value;
    Real6Bytes bytes;
};

const TByteCase ByteCases[] = {
    {"zero", 0.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"one", 1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"twenty", 20.0L, {0x85, 0x00, 0x00, 0x00, 0x00, 0x20}},
    {"thirtythree", 33.0L, {0x86, 0x00, 0x00, 0x00, 0x00, 0x04}},
    {"thirtyfour", 34.0L, {0x86, 0x00, 0x00, 0x00, 0x00, 0x08}},
    {"eighty", 80.0L, {0x87, 0x00, 0x00, 0x00, 0x00, 0x20}},
    {"hundred", 100.0L, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {"fivehundred", 500.0L, {0x89, 0x00, 0x00, 0x00, 0x00, 0x7A}},
    {"minusone", -1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {"tenth", 0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {"hundredth", 0.01L, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
    {"millionth", 1e-6L, {0x6D, 0xAF, 0x05, 0xBD, 0x37, 0x06}},
};

void PrintTo(const TByteCase& c, std::ostream* os) { *os << c.name; }

class Real6BytesTest : public testing::TestWithParam<TByteCase> {};

TEST_P(Real6BytesTest, StoresTheFormatsBytesAndReadsThemBack) {
    const TByteCase& c = GetParam();
    Real6 stored = ToReal6(c.value);
    EXPECT_EQ(stored.Bytes(), c.bytes);
    EXPECT_EQ(FromReal6(Real6::FromBytes(c.bytes)), FromReal6(stored));
}

INSTANTIATE_TEST_SUITE_P(Examples, Real6BytesTest, testing::ValuesIn(ByteCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Real6, WholeNumbersReadBackExactly) {
    for (Extended v : {100.0L, 34.0L, 500.0L, 9999999.0L}) {
        EXPECT_EQ(FromReal6(ToReal6(v)), v);
    }
}

TEST(Real6, EpsilonIsTheNearestValueToOneMillionth) {
    EXPECT_EQ(Epsilon.Bytes(), (Real6Bytes{0x6D, 0xAF, 0x05, 0xBD, 0x37, 0x06}));
    EXPECT_EQ(FromReal6(Epsilon), FromReal6(ToReal6(1e-6L)));
    EXPECT_NEAR(double(FromReal6(Epsilon)), 9.999999999992654e-7, 1e-21);
}

TEST(Real6, TenthIsStoredSlightlyAboveItsDecimalValue) {
    Extended excess = FromReal6(ToReal6(0.1L)) - 0.1L;
    EXPECT_GT(excess, 2.2e-14L);
    EXPECT_LT(excess, 2.4e-14L);
}

TEST(Real6, ZeroExponentByteReadsAsZeroWhateverTheOtherBytes) {
    EXPECT_EQ(FromReal6(Real6::FromBytes({0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF})), 0.0L);
}

TEST(Real6, NegativeDiffersOnlyInTheSignBit) {
    Real6Bytes plus = ToReal6(1.0L).Bytes();
    Real6Bytes minus = ToReal6(-1.0L).Bytes();
    plus[5] ^= 0x80;
    EXPECT_EQ(plus, minus);
}

TEST(Real6, NegatedIsTheStoreOfMinusTheValue) {
    for (Extended x : {0.0L, 1.0L, -0.1L, 1e-38L, -1e38L}) {
        Real6 value = x;
        EXPECT_EQ(value.Negated().Bytes(), Real6(-FromReal6(value)).Bytes()) << x;
    }
    EXPECT_EQ(std::signbit(Real6(0.0L).Negated().AsDouble()), false); // zero stays +0
}

TEST(Real6, SixteenPointTwoPlusEightyThreePointEightIsOneUnitAboveHundred) {
    Real6 a = 16.2L;
    Real6 b = 83.8L;
    Real6 sum = a + b;
    EXPECT_NE(FromReal6(sum), 100.0L);
    EXPECT_EQ(FromReal6(sum), 100.0L + std::ldexp(1.0L, 6 - 39)); // one unit in the last place
}

TEST(Real6, RoundsAtTheFirstDroppedBitAndCarriesIntoTheExponent) {
    const Extended unit = std::ldexp(1.0L, -39);                        // last place of a value in [1, 2)
    EXPECT_EQ(FromReal6(ToReal6(1.0L + unit / 2)), 1.0L + unit);        // first dropped bit 1
    EXPECT_EQ(FromReal6(ToReal6(1.0L + unit / 2 - unit / 4096)), 1.0L); // first dropped bit 0
    EXPECT_EQ(FromReal6(ToReal6(2.0L - unit / 2)), 2.0L);               // carry out of the top bit
    EXPECT_EQ(FromReal6(ToReal6(-(1.0L + unit / 2))), -(1.0L + unit));  // ties away from zero
}

// The store as the format states it, worked out on the value with frexp and ldexp rather than
// on its bits: the top 40 bits of the 64-bit significand, plus one when the first dropped bit is
// 1. Empty for an overflow.
std::optional<Extended> StoredByTheRule(Extended x) {
    if (x == 0) {
        return 0.0L;
    }
    int e = 0;
    Extended fraction = std::frexp(std::fabs(x), &e); // in [1/2, 1)
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    std::uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);
    Extended magnitude = std::ldexp(static_cast<Extended>(kept), e - 40);
    int biased = std::ilogb(magnitude) + 129;
    if (biased <= 0) {
        return 0.0L;
    }
    if (biased > 255) {
        return std::nullopt;
    }
    return x < 0 ? -magnitude : magnitude;
}

// Values whose 24 dropped bits sit at and around the halfway point, including those that are
// just below it yet lie halfway once rounded to a double, across the exponent range and at its
// limits; and random values.
TEST(Real6, StoreFollowsTheRoundingRuleAtEveryHalfwayPoint) {
    const std::uint32_t droppedBits[] = {0x000000, 0x000001, 0x3FFFFF, 0x7FF7FF, 0x7FF800, 0x7FFBFF, 0x7FFC00,
                                         0x7FFFFF, 0x800000, 0x800001, 0x8003FF, 0x800400, 0xFFF800, 0xFFFFFF};
    const int exponents[] = {-131, -130, -129, -128, -127, -90, -1, 0, 1, 39, 125, 126, 127};
    std::mt19937_64 random(6);
    for (int e : exponents) {
        for (int head = 0; head < 40; ++head) {
            // The top 40 bits: the leading 1, then all ones (so rounding up carries), or random.
            std::uint64_t top = head == 0 ? (std::uint64_t(1) << 40) - 1 : (std::uint64_t(1) << 39) | (random() >> 25);
            for (std::uint32_t dropped : droppedBits) {
                for (Extended sign : {1.0L, -1.0L}) {
                    std::uint64_t significand = top << 24 | dropped;
                    Extended x = sign * std::ldexp(static_cast<Extended>(significand), e - 63);
                    std::optional<Extended> expected = StoredByTheRule(x);
                    SCOPED_TRACE(testing::Message() << std::hex << significand << " e " << std::dec << e);
                    if (expected) {
                        EXPECT_EQ(FromReal6(Real6(x)), *expected);
                    } else {
                        EXPECT_THROW(Real6{x}, EOverflow);
                    }
                }
            }
        }
    }
    for (int i = 0; i < 200000; ++i) {
        // Each draw in its own statement, so that every compiler tests the same numbers.
        const std::uint64_t mantissa = random() | std::uint64_t(1) << 63;
        const int exponent = int(random() % 80) - 103;
        Extended x = std::ldexp(static_cast<Extended>(mantissa), exponent);
        ASSERT_EQ(FromReal6(Real6(x)), *StoredByTheRule(x)) << std::hexfloat << x;
    }
}

TEST(Real6, UnderflowGivesZeroAndOverflowRaises) {
    EXPECT_EQ(ToReal6(std::ldexp(1.0L, -129)).Bytes(), Real6Bytes{});
    EXPECT_EQ(ToReal6(-std::ldexp(1.0L, -200)).Bytes(), Real6Bytes{});
    EXPECT_EQ(ToReal6(std::ldexp(1.0L, -128)).Bytes()[0], 0x01);
    EXPECT_EQ(ToReal6(std::ldexp(1.0L, 126)).Bytes()[0], 0xFF);
    EXPECT_THROW(ToReal6(std::ldexp(1.0L, 127)), EOverflow);
    EXPECT_THROW(ToReal6(HUGE_VALL), EOverflow);
}

} // namespace
