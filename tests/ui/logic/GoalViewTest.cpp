// SPDX-License-Identifier: GPL-3.0-or-later
// The goal controls' texts and numbers, which the window shows and the command line analyses.
#include "logic/GoalView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "portfolio/NumberFormat.h"

namespace {

TEST(GoalViewTest, ButtonsAreNamedAndHintedByTheirPresets) {
    std::vector<std::string> hints;
    hints.reserve(std::size(GoalPresets));
    for (const TGoalPreset& preset : GoalPresets) {
        hints.push_back(GoalButtonHint(preset));
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"80% Stocks, 20% Bonds", "60% Stocks, 40% Bonds",
                                               "40% Stocks, 40% Bonds, 20% Cash", "20% Stocks, 60% Bonds, 20% Cash",
                                               "Define your own allocation"}));
    EXPECT_EQ(GoalNamesText(), "Growth, Moderate Growth, Conservative Growth, Income or Custom");
}

// A goal share comes to the analysis as the whole number the window's field shows; the number is
// taken from the share itself, and is the one its text would give.
TEST(GoalViewTest, WholeSharesAreTheNumbersTheFieldsShow) {
    std::vector<Extended> shares = {0.0L,   0.49L, 0.5L, -0.5L, 2.5L,          99.5L,         100.0L, 100.4999L, -1.5L,
                                    150.0L, 1e9L,  3e9L, -3e9L, 2147483647.0L, 2147483647.5L, 1e30L,  -1e30L};
    std::mt19937_64 random(20270104);
    for (int i = 0; i < 2000; ++i) {
        // Each draw in its own statement: the order of a call's arguments differs between compilers.
        const auto mantissa = std::int64_t(random() % 4000000) - 2000000;
        const int exponent = -int(random() % 16);
        shares.push_back(std::ldexp(Extended(mantissa), exponent));
    }
    for (Extended share : shares) {
        const Real6 stored = share;
        EXPECT_EQ(WholeShare(stored), FieldInteger(FormatFloat("0;-0", stored)).value_or(0)) << double(share);
    }
}

} // namespace
