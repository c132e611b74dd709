// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's plan texts: the Held column and the field of the cap on the average risk.
#include "logic/MainTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TRiskTextCase {
    const char* Text;
    std::optional<int> Tenths;
};

class AverageRiskTextTest : public testing::TestWithParam<TRiskTextCase> {};

// What the field takes as it is typed: every step towards a score from 1.0 to 7.0, nothing else.
TEST_P(AverageRiskTextTest, TakesScoresOfOneDecimal) {
    EXPECT_EQ(AverageRiskTenths(GetParam().Text), GetParam().Tenths);
    if (GetParam().Tenths && *GetParam().Tenths != 0) {
        EXPECT_EQ(AverageRiskTenths(AverageRiskText(*GetParam().Tenths)), GetParam().Tenths);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, AverageRiskTextTest,
                         testing::Values(TRiskTextCase{"", 0}, TRiskTextCase{"1", 10}, TRiskTextCase{"3.", 30},
                                         TRiskTextCase{"3.5", 35}, TRiskTextCase{"7", 70}, TRiskTextCase{"7.0", 70},
                                         TRiskTextCase{"7.1", std::nullopt}, TRiskTextCase{"0", std::nullopt},
                                         TRiskTextCase{"0.9", std::nullopt}, TRiskTextCase{"8", std::nullopt},
                                         TRiskTextCase{".5", std::nullopt}, TRiskTextCase{"35", std::nullopt},
                                         TRiskTextCase{"3.55", std::nullopt}, TRiskTextCase{"3..", std::nullopt},
                                         TRiskTextCase{"a", std::nullopt}));

TEST(MainTexts, PlanValuesAsTheWindowShowsThem) {
    EXPECT_EQ(AverageRiskText(0), "");
    EXPECT_EQ(AverageRiskText(35), "3.5");
    EXPECT_EQ(AverageRiskText(70), "7.0");
    EXPECT_EQ(FundHeldText(0, ","), "");
    EXPECT_EQ(FundHeldText(2500, ","), "$2,500");
    EXPECT_EQ(FundHeldText(9999999, "."), "$9.999.999");
}

} // namespace
