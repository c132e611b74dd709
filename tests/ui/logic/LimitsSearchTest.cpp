// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/LimitsSearch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "optimizer/ReturnLimits.h"

namespace {

class LimitsSearchTest : public ::testing::Test {
protected:
    LimitsSearchTest() : optimizer_(messages_) {}

    const TPortfolioOptimizer& Solved(const TPortfolioInfo& portfolio) {
        optimizer_.Portfolio.Assign(portfolio);
        EXPECT_EQ(optimizer_.Run(), TPortfolioOptimizer::ResultSolved);
        return optimizer_;
    }

    TRecordingMessages messages_;
    TPortfolioOptimizer optimizer_;
};

// On its own thread the search finds what the window's thread would, and says when it has ended.
TEST_F(LimitsSearchTest, FindsTheTextsOfTheLimits) {
    TPortfolioInfo portfolio;
    FillFourFundExample(portfolio);
    const TPortfolioOptimizer& solved = Solved(portfolio);
    const TLimitTexts expected = DescribeLimits(solved, FindReturnLimits(solved, messages_));
    std::atomic<int> ends = 0;
    TLimitsSearch search(solved, [&ends] { ++ends; });
    const std::optional<TLimitTexts> found = search.Take(messages_);
    ASSERT_TRUE(found);
    EXPECT_TRUE(search.Finished());
    EXPECT_EQ(ends.load(), 1);
    EXPECT_EQ(found->Summary, expected.Summary);
    ASSERT_EQ(found->Limits.size(), expected.Limits.size());
    for (std::size_t i = 0; i < expected.Limits.size(); ++i) {
        EXPECT_EQ(found->Limits[i].Line, expected.Limits[i].Line) << i;
    }
    const TLimitsSearch::TProgress progress = search.Progress();
    EXPECT_GT(progress.Rows, 0U);
    EXPECT_EQ(progress.Done + 1, progress.Rows); // told before each row
}

// A search of seconds, stopped at once, ends at its next row without texts; a search left alone
// would have relaxed thousands of minimums by solves of their own.
TEST_F(LimitsSearchTest, StopEndsTheSearchWithoutTexts) {
    TPortfolioInfo portfolio;
    FillSlowLimits(portfolio, 2000);
    TLimitsSearch search(Solved(portfolio), [] {});
    search.Stop();
    EXPECT_FALSE(search.Take(messages_));
    EXPECT_TRUE(search.Finished());
    EXPECT_LT(search.Progress().Done + 1, search.Progress().Rows);
}

} // namespace
