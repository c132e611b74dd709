// SPDX-License-Identifier: GPL-3.0-or-later
// Funds that come in from a table or a document, held to the fund editor's rules for a new fund.
#include "logic/IncomingFunds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PortfolioFixtures.h"

namespace {

// Runs lists of incoming funds through CheckIncomingFunds and compares either the fault it reports
// or the names it leaves in the funds. Each case builds two portfolios, the list that is there
// already and the funds that want to come in, and passes callbacks that word the place of a fault.
// The default split of 100 % stocks is valid, so a case about names need not mention shares.
struct TIncomingFund {
    std::string Name;
    Extended Stocks = 100.0L;
    Extended Bonds = 0.0L;
    Extended Cash = 0.0L;
};

// A case is either a refusal, with Fault filled in and Stored left empty, or an acceptance the
// other way round. Stored is not compared when a fault comes back.
struct TIncomingCase {
    const char* Name;
    std::vector<std::string> Listed; // the funds already in the list
    std::vector<TIncomingFund> Incoming;
    std::string Fault;               // empty: every fund comes in
    std::vector<std::string> Stored; // the names the funds come in with, when they do
};

class IncomingFundsTest : public testing::TestWithParam<TIncomingCase> {};

TEST_P(IncomingFundsTest, FollowTheEditorsRules) {
    TPortfolioInfo list;
    for (const std::string& name : GetParam().Listed) {
        AddFund(list, name, 5.0, 100.0L, 0.0L, 0.0L);
    }
    TPortfolioInfo incoming;
    for (const TIncomingFund& fund : GetParam().Incoming) {
        AddFund(incoming, fund.Name, 5.0, fund.Stocks, fund.Bonds, fund.Cash);
    }
    // The three callbacks turn an index counted from 0 into a text of their own, so the expected
    // message shows which one was used. For a name that comes twice, "name 2: 'A' stands at fund 0
    // already" takes Name for the later fund and Fund for the earlier one.
    const TIncomingPlaces places{
        .Name = [](int fund) { return "name " + std::to_string(fund); },
        .Split = [](int fund) { return "split " + std::to_string(fund); },
        .Fund = [](int fund) { return "at fund " + std::to_string(fund); },
    };

    // The check also trims the names inside the incoming list, which is why the stored names are
    // read from that list after the call.
    const std::optional<TIncomingFault> fault = CheckIncomingFunds(incoming.Funds, list.Funds, places);

    // No fault compares as the empty text, so an unexpected fault fails here with its full
    // message.
    EXPECT_EQ(fault ? fault->Text() : "", GetParam().Fault);
    if (!fault) {
        std::vector<std::string> stored;
        stored.reserve(std::size_t(incoming.Funds.Count()));
        for (int i = 0; i < incoming.Funds.Count(); ++i) {
            stored.push_back(incoming.Funds.Items(i).Name.str());
        }
        EXPECT_EQ(stored, GetParam().Stored);
    }
    // Checking alone must not add anything to the user's list, whether the funds pass or not.
    EXPECT_EQ(list.Funds.Count(), int(GetParam().Listed.size()));
}

// Funds are checked one after another, and for each the name comes before the split. So a bad
// split in fund 0 is reported ahead of a blank name in fund 1, while a single fund with both
// faults is reported for its name. The sums in the messages are those of the three shares: 90 + 20
// + 0 = 110 and 3 × 33.33 = 99.99. Names are compared after trimming, so " A" clashes with "A",
// but in their exact letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncomingFundsTest,
    testing::Values(
        TIncomingCase{"NamesAreTrimmed", {"Bond Index"}, {{" Stock Index\t"}, {"Cash  "}}, "", {"Stock Index", "Cash"}},
        TIncomingCase{"LetterCaseTellsNamesApart",
                      {"stock index"},
                      {{"Stock Index"}, {"STOCK INDEX"}},
                      "",
                      {"Stock Index", "STOCK INDEX"}},
        TIncomingCase{"BlankName", {}, {{"A"}, {" \t "}}, "name 1: is blank", {}},
        TIncomingCase{"EmptyName", {}, {{""}}, "name 0: is blank", {}},
        TIncomingCase{"NameInTheList",
                      {"Bond Index", "Blue Chip Equity"},
                      {{"New"}, {"Blue Chip Equity "}},
                      "name 1: 'Blue Chip Equity' is in the fund list already",
                      {}},
        TIncomingCase{"NameTwice", {}, {{"A"}, {"B"}, {" A"}}, "name 2: 'A' stands at fund 0 already", {}},
        TIncomingCase{"SplitOver100",
                      {},
                      {{"A"}, {"B", 90.0L, 20.0L, 0.0L}},
                      "split 1: the shares add up to 110, but a fund's shares must total 100",
                      {}},
        TIncomingCase{"NoSplit",
                      {},
                      {{"A", 0.0L, 0.0L, 0.0L}},
                      "split 0: the shares add up to 0, but a fund's shares must total 100",
                      {}},
        TIncomingCase{"SplitJustShort",
                      {},
                      {{"A", 33.33L, 33.33L, 33.33L}},
                      "split 0: the shares add up to 99.99, but a fund's shares must total 100",
                      {}},
        // 16.2 + 83.8 comes out a unit in the last place above 100 in six-byte steps, as in the editor.
        TIncomingCase{"SplitOf100InSixByteSteps", {}, {{"A", 16.2L, 83.8L, 0.0L}}, "", {"A"}},
        TIncomingCase{"NameBeforeSplit", {}, {{"", 50.0L, 0.0L, 0.0L}}, "name 0: is blank", {}},
        TIncomingCase{"FirstFaultInFundOrder",
                      {},
                      {{"A", 50.0L, 0.0L, 0.0L}, {""}},
                      "split 0: the shares add up to 50, but a fund's shares must total 100",
                      {}}),
    [](const testing::TestParamInfo<TIncomingCase>& row) { return std::string(row.param.Name); });

} // namespace
