// SPDX-License-Identifier: GPL-3.0-or-later
// The plan data in the JSON of create and show --json: written only when set, read back to the
// bit, and refused with the member's path when a value lies outside its field.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PortfolioDifference.h"
#include "formats/PortfolioJson.h"

namespace {

// Writes a portfolio with WritePortfolioJson, parses the text with ParsePortfolioJson and reads it
// into a second portfolio with PortfolioFromJson. PlannedPortfolio is the starting point: valid as
// a whole, with its plan members set on some funds and left unset on others. The round-trip tests
// compare what comes back with what went in, while the refusal tests change one member of the
// parsed document and expect an EPortfolioJsonError with an exact message.
TPortfolioInfo PlannedPortfolio() {
    TPortfolioInfo portfolio;
    portfolio.Invested = 3000;
    portfolio.ToInvest = 500;
    for (const char* name : {"Index 500", "Bond Market", "Money Market"}) {
        portfolio.Funds.Add().Name = name;
    }
    portfolio.Funds.Items(0).Held = 2000;
    portfolio.Funds.Items(0).RiskScore = 6;
    portfolio.Funds.Items(0).Identifier = "VFIAX";
    portfolio.Funds.Items(1).Held = 1000;
    portfolio.Funds.Items(2).Identifier = "US9229087690";
    portfolio.PlanMode = TPlanMode::SellAllowed;
    portfolio.SmallestBuy = 100;
    portfolio.MaxFundShare = 40;
    portfolio.MaxAverageRisk = 45;
    return portfolio;
}

std::string Json(const TPortfolioInfo& portfolio) {
    std::ostringstream out;
    TJsonWriter writer(out);
    WritePortfolioJson(writer, portfolio);
    return out.str();
}

TEST(PortfolioJsonPlan, MembersAreWrittenOnlyWhenSetAndReadBack) {
    const TJson document = ParsePortfolioJson(Json(PlannedPortfolio()));
    EXPECT_EQ(document["planMode"], "sell-allowed");
    // The cap is held in tenths, so 45 becomes 4.5. Comparing the dumped text also catches a value
    // such as 4.50001 that a comparison with a tolerance would let pass.
    EXPECT_EQ(document["maxAverageRisk"].dump(), "4.5");
    EXPECT_EQ(document["funds"][0]["held"], 2000);
    // These members belong to funds that leave them unset: fund 1 has only a held amount and fund
    // 2 only an identifier.
    EXPECT_FALSE(document["funds"][1].contains("riskScore"));
    EXPECT_FALSE(document["funds"][1].contains("identifier"));
    EXPECT_FALSE(document["funds"][2].contains("held"));
    TPortfolioInfo read;
    PortfolioFromJson(document, read);
    EXPECT_EQ(PortfolioDifference(read, PlannedPortfolio()), "");

    TPortfolioInfo plain;
    plain.Funds.Add().Name = "Index 500";
    const std::string text = Json(plain);
    // The search runs over the raw text, so a member would be found at the top level as well as
    // inside the fund.
    for (const char* member :
         {"planMode", "smallestBuy", "maxFundShare", "maxAverageRisk", "held", "riskScore", "identifier"}) {
        EXPECT_EQ(text.find(member), std::string::npos) << member;
    }
}

struct TRefusedCase {
    const char* Name;
    // Changes one member of a document that is otherwise valid, so the expected message can come
    // only from that change.
    std::function<void(TJson&)> Spoil;
    std::string Message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the bytes of the struct.
void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << c.Name; }

class PortfolioJsonPlanRefusedTest : public testing::TestWithParam<TRefusedCase> {};

TEST_P(PortfolioJsonPlanRefusedTest, NamesTheMember) {
    // Parsed afresh for each case, so a change made by one case does not reach the next.
    TJson document = ParsePortfolioJson(Json(PlannedPortfolio()));
    GetParam().Spoil(document);
    TPortfolioInfo read;
    try {
        PortfolioFromJson(document, read);
        ADD_FAILURE() << "accepted";
    } catch (const EPortfolioJsonError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Message);
    }
}

// The values are picked so that one rule alone refuses them. 3.45 lies between 1 and 7 and fails
// only for its second decimal, while 0.5 and 7.1 have one decimal and fail only for the range.
// "US92290876901" has 13 characters, one too many; "\xC3\x89TF" is short enough but starts with a
// letter outside ASCII. The invested amount must match the holdings, 2000 + 1000 = 3000. Indexes
// in the paths count from 0.
INSTANTIATE_TEST_SUITE_P(
    Documents, PortfolioJsonPlanRefusedTest,
    testing::Values(
        TRefusedCase{"HeldFractional", [](TJson& d) { d["funds"][1]["held"] = 1000.5; },
                     "funds[1].held: must be a whole number"},
        TRefusedCase{"HeldNegative", [](TJson& d) { d["funds"][2]["held"] = -1; },
                     "funds[2].held: must lie between 0 and 9999999"},
        TRefusedCase{"RiskScoreZero", [](TJson& d) { d["funds"][0]["riskScore"] = 0; },
                     "funds[0].riskScore: must lie between 1 and 7"},
        TRefusedCase{"RiskScoreEight", [](TJson& d) { d["funds"][0]["riskScore"] = 8; },
                     "funds[0].riskScore: must lie between 1 and 7"},
        TRefusedCase{"IdentifierNumber", [](TJson& d) { d["funds"][0]["identifier"] = 500; },
                     "funds[0].identifier: must be a text"},
        TRefusedCase{"IdentifierTooLong", [](TJson& d) { d["funds"][2]["identifier"] = "US92290876901"; },
                     "funds[2].identifier: must be at most 12 letters, digits or other visible ASCII characters, "
                     "without blanks"},
        TRefusedCase{"IdentifierNotAscii", [](TJson& d) { d["funds"][2]["identifier"] = "\xC3\x89TF"; },
                     "funds[2].identifier: must be at most 12 letters, digits or other visible ASCII characters, "
                     "without blanks"},
        TRefusedCase{"PlanModeUnknown", [](TJson& d) { d["planMode"] = "sell"; },
                     "planMode: must be \"buy-only\" or \"sell-allowed\""},
        TRefusedCase{"SmallestBuyTooLarge", [](TJson& d) { d["smallestBuy"] = 10000000; },
                     "smallestBuy: must lie between 0 and 9999999"},
        TRefusedCase{"MaxFundShareAbove100", [](TJson& d) { d["maxFundShare"] = 101; },
                     "maxFundShare: must lie between 0 and 100"},
        TRefusedCase{"MaxAverageRiskTwoDecimals", [](TJson& d) { d["maxAverageRisk"] = 3.45; },
                     "maxAverageRisk: must have at most one decimal"},
        TRefusedCase{"MaxAverageRiskBelowOne", [](TJson& d) { d["maxAverageRisk"] = 0.5; },
                     "maxAverageRisk: must lie between 1 and 7"},
        TRefusedCase{"MaxAverageRiskAboveSeven", [](TJson& d) { d["maxAverageRisk"] = 7.1; },
                     "maxAverageRisk: must lie between 1 and 7"},
        TRefusedCase{"InvestedNotTheHoldings", [](TJson& d) { d["invested"] = 3500; },
                     "invested: must be 3000, the sum of what the funds hold"}),
    [](const testing::TestParamInfo<TRefusedCase>& row) { return std::string(row.param.Name); });

// Every cap of one decimal is written as its shortest decimal and read back as the same tenths.
TEST(PortfolioJsonPlan, AverageRiskCapsAreTenths) {
    TPortfolioInfo portfolio = PlannedPortfolio();
    // 10 to 70 tenths are the caps from 1.0 to 7.0, both ends of the accepted range included.
    for (int tenths = 10; tenths <= 70; ++tenths) {
        portfolio.MaxAverageRisk = tenths;
        const TJson document = ParsePortfolioJson(Json(portfolio));
        const std::string whole = std::to_string(tenths / 10);
        // A whole cap is expected without a decimal point: 40 tenths give "4", 45 give "4.5".
        EXPECT_EQ(document["maxAverageRisk"].dump(),
                  tenths % 10 == 0 ? whole : whole + "." + std::to_string(tenths % 10));
        TPortfolioInfo read;
        PortfolioFromJson(document, read);
        // Compared as an integer, so a reader that cut off 4.5 times ten just below 45 would be
        // caught.
        EXPECT_EQ(read.MaxAverageRisk, tenths);
    }
}

} // namespace
