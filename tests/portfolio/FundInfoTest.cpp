// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/FundInfo.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "portfolio/ListError.h"

namespace {

// Exercises the fund list and its funds: default values, numbering of new names, lookup, the sum
// of minimums, copying and removal. ListOfNames builds lists whose funds differ from a fresh one
// only by name, so a test sets just the fields it needs. Several tests compare addresses as well
// as values, since a fund that stays in the list must keep its place in memory when others are
// removed or another list is assigned. An index outside the list must raise an error and leave the
// list alone.
TFundInfoList ListOfNames(const std::vector<std::string>& names) {
    TFundInfoList list;
    for (const std::string& name : names) {
        list.Add().Name = name;
    }
    return list;
}

// A minimum of 500 is there from the start although HasMinimum is off, so the amount counts only
// once the flag is set. The default split of 34, 33 and 33 adds up to 100.
TEST(FundInfo, AddMakesAFundWithTheDefaults) {
    TFundInfoList list;
    const TFundInfo& fund = list.Add();
    EXPECT_EQ(fund.Name, "");
    EXPECT_EQ(fund.Return, 0.0);
    EXPECT_TRUE(fund.Selected);
    EXPECT_FALSE(fund.HasMinimum);
    EXPECT_EQ(Extended(fund.Minimum), 500.0L);
    EXPECT_EQ(Extended(fund.Allocation.Stocks), 34.0L);
    EXPECT_EQ(Extended(fund.Allocation.Bonds), 33.0L);
    EXPECT_EQ(Extended(fund.Allocation.Cash), 33.0L);
}

struct TNewNameCase {
    std::vector<std::string> names;
    const char* expected;
};

class NewFundNameTest : public testing::TestWithParam<TNewNameCase> {};

TEST_P(NewFundNameTest, GivesTheFirstFreeNumber) {
    EXPECT_EQ(ListOfNames(GetParam().names).NewFundName(), GetParam().expected);
}

// The lowest gap wins: with 1 and 3 taken the answer is 2, and the order of the funds plays no
// part, as 2, 1, 3 still gives 4. Nine taken numbers lead to a number of two digits.
INSTANTIATE_TEST_SUITE_P(Names, NewFundNameTest,
                         testing::Values(TNewNameCase{{}, "Fund 1"}, TNewNameCase{{"Fund 1", "Fund 3"}, "Fund 2"},
                                         TNewNameCase{{"Fund 2", "Fund 1", "Fund 3"}, "Fund 4"},
                                         // Names that only look like the pattern do not take a number.
                                         TNewNameCase{{"fund 1", "Fund 01", "Fund 1 ", "Fund1"}, "Fund 1"},
                                         TNewNameCase{{"Fund 1", "Fund 2", "Fund 3", "Fund 4", "Fund 5", "Fund 6",
                                                       "Fund 7", "Fund 8", "Fund 9"},
                                                      "Fund 10"}));

// Two funds may share a name; the lookup then gives the one with the lower index, here 0 and not
// 2. Case matters and a mere beginning such as "Alph" does not match.
TEST(FundInfoList, FindByNameIsExactAndReturnsTheFirstMatch) {
    TFundInfoList list = ListOfNames({"Alpha", "Fund 1", "Alpha"});
    EXPECT_EQ(list.FindByName("Alpha"), &list.Items(0));
    EXPECT_EQ(list.FindByName("Fund 1"), &list.Items(1));
    EXPECT_EQ(list.FindByName("fund 1"), nullptr);
    EXPECT_EQ(list.FindByName("Alph"), nullptr);
    EXPECT_EQ(TFundInfoList().FindByName(""), nullptr);
}

TEST(FundInfoList, MinimumTotalCountsSelectedFundsWithAMinimum) {
    struct TFund {
        bool selected, hasMinimum;
        Extended minimum;
    };
    // Each fund of 1e6 fails one of the two conditions, so counting it by mistake would show at
    // once. What remains is 1000 + 250.5 = 1250.5.
    const TFund funds[] = {{true, true, 1000}, {false, true, 1e6}, {true, false, 1e6}, {true, true, 250.5}};
    TFundInfoList list;
    EXPECT_EQ(Extended(list.MinimumTotal()), 0.0L);
    for (const TFund& f : funds) {
        TFundInfo& fund = list.Add();
        fund.Selected = f.selected;
        fund.HasMinimum = f.hasMinimum;
        fund.Minimum = f.minimum;
    }
    EXPECT_EQ(Extended(list.MinimumTotal()), 1250.5L);
}

TEST(FundInfoList, MinimumTotalRoundsAfterEachAddition) {
    TFundInfoList list;
    for (Extended minimum : {16.2L, 83.8L}) {
        TFundInfo& fund = list.Add();
        fund.HasMinimum = true;
        fund.Minimum = minimum;
    }
    // Both minimums are rounded to Real6 when stored and their sum is rounded once more. Repeating
    // these steps gives the expected value, which misses 100 slightly; summing in Extended and
    // rounding elsewhere could change the result.
    Extended expected = Real6(Extended(Real6(16.2L)) + Extended(Real6(83.8L)));
    EXPECT_EQ(Extended(list.MinimumTotal()), expected);
    EXPECT_NE(Extended(list.MinimumTotal()), 100.0L);
}

TEST(FundInfoList, AssignReusesFundsAndCopiesEveryField) {
    TFundInfoList source;
    // Values that depend on i reveal a fund copied from the wrong index. The splits still add up
    // to 100: 60 + 30 + 10 and 61 + 30 + 9.
    for (int i = 0; i < 2; ++i) {
        TFundInfo& fund = source.Add();
        fund.Name = "Source " + std::to_string(i);
        fund.Allocation.Name = "Split";
        fund.Allocation.Stocks = 60.0L + i;
        fund.Allocation.Bonds = 30.0L;
        fund.Allocation.Cash = 10.0L - i;
        fund.Return = 10.5 + i;
        fund.Selected = i == 0;
        fund.HasMinimum = true;
        fund.Minimum = 1234.5L + i;
        fund.Held = 700 + i;
        fund.RiskScore = 3 + i;
        fund.Identifier = "VFIAX" + std::to_string(i);
    }
    // Five funds against the source's two, so Assign must also drop the surplus.
    TFundInfoList target = ListOfNames({"a", "b", "c", "d", "e"});
    const TFundInfo* firstBefore = &target.Items(0);
    target.Assign(source);
    ASSERT_EQ(target.Count(), 2);
    // The same address shows that the existing fund was filled in, not replaced by a new one.
    EXPECT_EQ(&target.Items(0), firstBefore);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TFundInfo& a = target.Items(i);
        const TFundInfo& b = source.Items(i);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Allocation.Name, "Split");
        EXPECT_EQ(Extended(a.Allocation.Stocks), Extended(b.Allocation.Stocks));
        EXPECT_EQ(Extended(a.Allocation.Bonds), Extended(b.Allocation.Bonds));
        EXPECT_EQ(Extended(a.Allocation.Cash), Extended(b.Allocation.Cash));
        EXPECT_EQ(a.Return, b.Return);
        EXPECT_EQ(a.Selected, b.Selected);
        EXPECT_EQ(a.HasMinimum, b.HasMinimum);
        EXPECT_EQ(Extended(a.Minimum), Extended(b.Minimum));
        EXPECT_EQ(a.Held, b.Held);
        EXPECT_EQ(a.RiskScore, b.RiskScore);
        EXPECT_EQ(a.Identifier, b.Identifier);
    }
}

TEST(FundInfoList, IndexOfAndDeleteRemoveTheGivenFund) {
    TFundInfoList list = ListOfNames({"A", "B", "C"});
    TFundInfo* b = list.FindByName("B");
    ASSERT_EQ(list.IndexOf(b), 1);
    list.Delete(list.IndexOf(b));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).Name, "A");
    EXPECT_EQ(list.Items(1).Name, "C");
    // A fund outside the list and a null pointer both give -1, which is no valid index, so check
    // the result before using it.
    TFundInfo stranger;
    EXPECT_EQ(list.IndexOf(&stranger), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

// Runs of removed entries at the start, inside and at the end; the entries kept stay where they were.
TEST(FundInfoList, DeleteIfKeepsTheOthersInOrderAndInPlace) {
    TFundInfoList list = ListOfNames({"x1", "A", "x2", "x3", "B", "C", "x4", "D", "x5", "x6"});
    // B moves from index 4 to index 1, while the pointer taken here must still point to it
    // afterwards.
    const TFundInfo* b = list.FindByName("B");
    list.DeleteIf([](const TFundInfo& fund) { return fund.Name.str().starts_with("x"); });
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.Items(i).Name, std::string(1, char('A' + i)));
    }
    EXPECT_EQ(&list.Items(1), b);
    list.DeleteIf([](const TFundInfo&) { return true; });
    EXPECT_EQ(list.Count(), 0);
}

TEST(FundInfoList, IndexOutsideTheListRaisesTheIndexErrorAndChangesNothing) {
    TFundInfoList list = ListOfNames({"A", "B"});
    EXPECT_THROW(list.Items(2), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
    EXPECT_THROW(std::as_const(list).Items(2), EListError);
    // The message is checked too, which EXPECT_THROW alone cannot do; ADD_FAILURE is reached only
    // if Delete returns normally.
    try {
        list.Delete(2);
        ADD_FAILURE() << "no error";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (2)");
    }
    EXPECT_EQ(list.Count(), 2);
}

TEST(FundInfo, NameIsCutToThirtyCharacters) {
    TFundInfo fund;
    fund.Name = "A name that is longer than thirty characters";
    // The 27 characters up to the blank after "than" leave room for three letters of "thirty". The
    // excess is dropped without an error.
    EXPECT_EQ(fund.Name, "A name that is longer than thi");
}

} // namespace
