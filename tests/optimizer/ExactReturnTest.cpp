// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/ExactReturn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Each amount enters as a change from 0, since a new object has nothing placed.
Real6 MeanOf(const std::vector<double>& returns, const std::vector<Real6>& amounts) {
    TExactReturn exact(returns);
    for (std::size_t j = 0; j < amounts.size(); ++j) {
        exact.Change(int(j), 0.0L, amounts[j]);
    }
    return exact.Mean();
}

struct TMeanCase {
    const char* Name;
    std::vector<double> Returns;
    std::vector<Real6> Amounts;
    Extended Mean;
};

// GoogleTest finds this overload through the argument's type and prints the name instead of the
// raw bytes of the case.
void PrintTo(const TMeanCase& row, std::ostream* out) { *out << row.Name; }

class ExactReturnMeanTest : public ::testing::TestWithParam<TMeanCase> {};

TEST_P(ExactReturnMeanTest, IsTheExactMeanRoundedOnce) {
    const TMeanCase& c = GetParam();
    EXPECT_EQ(MeanOf(c.Returns, c.Amounts).Bytes(), Real6(c.Mean).Bytes());
}

// One unit in the last of a Real6's 40 places at 1.
const double Unit = std::ldexp(1.0, -39);

// The halfway case has the mean 1 + 2^-40, half a unit above 1, and goes up to 1 + 2^-39. Taking
// 2^-52 off one return lowers the mean by 2^-53, which a double cannot hold here: rounded to a
// double first, it would land on the halfway point and wrongly go up.
INSTANTIATE_TEST_SUITE_P(
    Means, ExactReturnMeanTest,
    ::testing::Values(TMeanCase{"EqualAmounts", {1, 2, 3}, {100, 100, 100}, 2},
                      TMeanCase{"Weighted", {3, 0}, {1, 2}, 1}, TMeanCase{"NegativeReturn", {-2, 4}, {500, 500}, 1},
                      TMeanCase{"AThird", {1, 0, 0}, {7, 7, 7}, 1.0L / 3},
                      TMeanCase{"NothingPlaced", {5, 6}, {0, 0}, 0}, TMeanCase{"NothingEarned", {0, 0}, {10, 20}, 0},
                      // The first dropped place of 1 adds one, below it nothing, away from zero.
                      TMeanCase{"HalfwayRoundsUp", {1, 1 + Unit}, {1, 1}, 1 + Unit},
                      TMeanCase{"HalfwayNegativeAwayFromZero", {-1, -1 - Unit}, {1, 1}, -1 - Unit},
                      TMeanCase{"BelowHalfwayStays", {1, 1 + Unit - std::ldexp(1.0, -52)}, {1, 1}, 1},
                      TMeanCase{"JustAboveHalfway", {1, 1 + Unit + std::ldexp(1.0, -52)}, {1, 1}, 1 + Unit},
                      // The smallest amounts and returns are summed as exactly as any.
                      TMeanCase{"TinyAmounts", {2, 4}, {std::ldexp(1.0L, -120), std::ldexp(1.0L, -120)}, 3},
                      TMeanCase{"SubnormalReturn", {std::ldexp(1.0, -1074), 0}, {1, 1}, 0}),
    [](const auto& row) { return std::string(row.param.Name); });

// Over a total, the money beyond the amounts earns nothing; the quotient is rounded once, as the
// mean is, and over the amounts' own sum it is the mean.
TEST(ExactReturnTest, MeanOverATotalIsRoundedOnce) {
    struct TOverCase {
        std::vector<double> Returns;
        std::vector<Real6> Amounts;
        Extended Total;
        Extended Expected;
    };
    const TOverCase cases[] = {
        {{3, 6}, {1000, 2000}, 4500, 10.0L / 3},     {{3, 6}, {1000, 2000}, 3000, 5},
        {{1, 1 + Unit}, {1, 1}, 4, 0.5L + Unit / 2}, // (2 + Unit) / 4: halfway at 0.5, away from zero
        {{-2, 0}, {500, 500}, 2000, -0.5L},          {{0, 0}, {10, 20}, 100, 0},
    };
    for (const TOverCase& c : cases) {
        TExactReturn exact(c.Returns);
        for (std::size_t j = 0; j < c.Amounts.size(); ++j) {
            exact.Change(int(j), 0.0L, c.Amounts[j]);
        }
        EXPECT_EQ(exact.MeanOver(Real6(c.Total)).Bytes(), Real6(c.Expected).Bytes()) << double(c.Expected);
    }
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<double> returns;
        std::vector<Real6> amounts;
        Real6 sum = 0.0L;
        for (int j = 0; j < 5; ++j) {
            returns.push_back(double(random() % 2000) / 100.0 - 5.0);
            amounts.push_back(Real6(Extended(random() % 100000)));
            sum = sum + amounts.back();
        }
        TExactReturn exact(returns);
        for (std::size_t j = 0; j < amounts.size(); ++j) {
            exact.Change(int(j), 0.0L, amounts[j]);
        }
        if (sum > 0.0L) {
            ASSERT_EQ(exact.MeanOver(sum).Bytes(), exact.Mean().Bytes()) << round;
        }
    }
}

// Changing a few amounts gives the bits of summing all afresh, in any order, and the mean lies
// within half a unit of the long double one.
TEST(ExactReturnTest, ChangesGiveTheMeanOfSummingAfresh) {
    // The fixed seed repeats the same draws on each run, so a reported round and step can be
    // reached again.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> returnOf(-5.0, 15.0);
    std::uniform_real_distribution<double> amountOf(0.0, 1e6);
    for (int round = 0; round < 50; ++round) {
        const int funds = 1 + int(random() % 200);
        std::vector<double> returns;
        std::vector<Real6> amounts;
        for (int j = 0; j < funds; ++j) {
            returns.push_back(returnOf(random));
            // Some funds unplaced, some tiny.
            const std::uint32_t kind = random() % 4;
            amounts.emplace_back(kind == 0 ? 0.0L : kind == 1 ? Extended(amountOf(random)) * 1e-9L : amountOf(random));
        }
        TExactReturn changed(returns);
        // Filled from the last fund to the first, while MeanOf goes the other way, so equal bits
        // also show that the order does not matter.
        for (int j = funds - 1; j >= 0; --j) {
            changed.Change(j, 0.0L, amounts[std::size_t(j)]);
        }
        for (int step = 0; step < 20; ++step) {
            const std::size_t j = random() % std::size_t(funds);
            const Real6 to = step % 5 == 0 ? Real6(0.0L) : Real6(amountOf(random));
            // Change needs the amount the object holds now, so amounts[j] may be replaced only
            // afterwards.
            changed.Change(int(j), amounts[j], to);
            amounts[j] = to;
            const Real6 afresh = MeanOf(returns, amounts);
            ASSERT_EQ(changed.Mean().Bytes(), afresh.Bytes()) << "round " << round << " step " << step;
            Extended weighted = 0;
            Extended sum = 0;
            for (std::size_t k = 0; k < amounts.size(); ++k) {
                weighted += Extended(amounts[k]) * returns[k];
                sum += amounts[k];
            }
            // A single fund emptied at step 0 leaves a sum of 0, and 0 / 0 would be NaN.
            const Extended mean = sum > 0 ? weighted / sum : 0;
            // For a mean in [2^e, 2^(e + 1)) the bound is at least 2^(e - 39), a whole unit;
            // rounding uses at most half of it, and the rest is room for the errors of the long
            // double sums.
            EXPECT_LE(std::fabs(Extended(afresh) - mean), std::ldexp(std::fabs(mean), -39)) << "round " << round;
        }
    }
}

} // namespace
