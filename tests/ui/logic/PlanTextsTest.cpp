// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/PlanTexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "logic/ReportContent.h"

using testing::ElementsAre;

namespace {

// Sell allowed over $57,000, goal 60/30/10: the Stock Index holds $40,000, $5,800 above its cap;
// the unticked Growth Fund's $2,000 is sold; the Bond Index and the Money Market buy.
class PlanTextsTest : public testing::Test {
protected:
    // The portfolio is changed before Load and solved after it, so each test starts from a
    // finished solve. EXPECT is used because a fatal ASSERT returns from its function, which a
    // constructor cannot do.
    PlanTextsTest() : optimizer_(std::make_unique<TPortfolioOptimizer>(messages_)) {
        TPortfolioInfo portfolio;
        FillPlanExample(portfolio);
        portfolio.PlanMode = TPlanMode::SellAllowed;
        portfolio.Funds.Items(0).Held = 40000;
        // Without new money the sales, $5,800 + $2,000, pay for the buys, $7,100 + $700.
        portfolio.ToInvest = 0;
        optimizer_->Load(portfolio);
        EXPECT_EQ(optimizer_->Run(), TPortfolioOptimizer::ResultSolved);
    }

    // Declared before optimizer_, which is built with it and destroyed ahead of it.
    TRecordingMessages messages_;
    std::unique_ptr<TPortfolioOptimizer> optimizer_;
};

// Joins a row's texts into one string, so that a single ElementsAre checks both the texts and the
// order of the rows.
std::vector<std::string> RowTexts(const std::vector<TPlanRow>& rows) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const TPlanRow& row : rows) {
        texts.push_back(row.Name + " " + row.Held + " " + row.Trade + " " + row.After);
    }
    return texts;
}

TEST_F(PlanTextsTest, ListsTheLargestTradesFirst) {
    const TPlanTexts texts = PlanTextsOf(PlanOf(*optimizer_), optimizer_->Portfolio.Goal, ".");
    EXPECT_THAT(RowTexts(texts.Rows),
                ElementsAre("Bond Index $10.000 Buy $7.100 $17.100", "Stock Index $40.000 Sell $5.800 $34.200",
                            "Growth Fund $2.000 Sell $2.000 $0", "Money Market $5.000 Buy $700 $5.700"));
    // Growth Fund counts as stocks: (40,000 + 2,000) / 57,000 is 73.7%, and 34,200 / 57,000 is
    // 60.0%.
    EXPECT_EQ(texts.BeforeStocks + " " + texts.AfterStocks + " " + texts.GoalStocks, "73.7% 60.0% 60.0%");
    EXPECT_EQ(texts.NotPlaced, "$0");
}

// A broker's form takes the sales first, to have the money for the buys.
TEST_F(PlanTextsTest, TradeLinesSellFirst) {
    EXPECT_EQ(TradeLines(PlanOf(*optimizer_)),
              "Sell $5,800 of Stock Index\nSell $2,000 of Growth Fund\n"
              "Buy $7,100 of Bond Index\nBuy $700 of Money Market\n");
}

TEST_F(PlanTextsTest, TheReportSumsWhatDoesNotFit) {
    const TPlanTexts texts = PlanTextsOf(PlanOf(*optimizer_), optimizer_->Portfolio.Goal, ",");
    // The number is the room in lines, the rest line included: four rows fit in 4, but room for 3
    // leaves two rows and the rest.
    const TShortPlan all = ShortenedPlan(texts, 4, ",");
    EXPECT_EQ(all.Rows.size(), 4U);
    EXPECT_EQ(all.Rest, "");
    const TShortPlan two = ShortenedPlan(texts, 3, ",");
    EXPECT_THAT(RowTexts(two.Rows),
                ElementsAre("Bond Index $10,000 Buy $7,100 $17,100", "Stock Index $40,000 Sell $5,800 $34,200"));
    // Buys and sales are summed apart, not netted to $1,300.
    EXPECT_EQ(two.Rest, "2 more funds: 2 trades, buy $700, sell $2,000");

    TReportContent report;
    FillReport(report, *optimizer_, {"January", 4, 2027}, ",");
    EXPECT_TRUE(report.HasPlan);
    // The report keeps all four rows; shortening is a step of its own.
    EXPECT_EQ(report.PlanRows.size(), 4U);
    EXPECT_EQ(report.Notes, "Before the plan: 73.7% stocks, 17.5% bonds, 8.8% cash. Not placed: $0.");
}

} // namespace
