// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/AssetInfo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "portfolio/ListError.h"

namespace {

// The new record's name and split come from different presets: the name is that of the 80/20/0
// goal, while 34/33/33 is the split of "Custom". The shares must add up to exactly 100.
TEST(AssetInfo, NewRecordIsGrowthNamedWithTheCustomSplit) {
    TAssetInfo info;
    EXPECT_EQ(info.Name, "Growth");
    EXPECT_EQ(Extended(info.Stocks), 34.0L);
    EXPECT_EQ(Extended(info.Bonds), 33.0L);
    EXPECT_EQ(Extended(info.Cash), 33.0L);
    EXPECT_EQ(Extended(info.Total()), 100.0L);
}

// Both shares are stored a little high: 16.2 by 0.1 and 83.8 by 0.4 of the unit 2^-33 that applies
// at 100. Their sum is 100 plus exactly half a unit, and the half goes up, so a total that reads
// as 100 in decimal does not equal 100.
TEST(AssetInfo, TotalIsRoundedToTheSixByteFormat) {
    TAssetInfo info;
    info.Stocks = 16.2L;
    info.Bonds = 83.8L;
    info.Cash = 0.0L;
    Extended unitAbove100 = std::ldexp(1.0L, 6 - 39); // one unit in the last place at 64..128
    EXPECT_EQ(Extended(info.Total()), 100.0L + unitAbove100);
}

// Every value differs from a new record's, so a field that Assign skipped would show. The shares
// are whole or end in .5, which binary holds exactly, so they can be compared with ==.
TEST(AssetInfo, AssignCopiesAllFourFieldsAndLeavesTheSource) {
    TAssetInfo source;
    source.Name = "Income";
    source.Stocks = 20.0L;
    source.Bonds = 60.5L;
    source.Cash = 19.5L;
    TAssetInfo target;
    target.Assign(source);
    EXPECT_EQ(target.Name, "Income");
    EXPECT_EQ(Extended(target.Stocks), 20.0L);
    EXPECT_EQ(Extended(target.Bonds), 60.5L);
    EXPECT_EQ(Extended(target.Cash), 19.5L);
    EXPECT_EQ(source.Name, "Income");
    EXPECT_EQ(Extended(source.Bonds), 60.5L);
}

// 0.1 has no finite binary form, so the six-byte value differs from the extended one. A wider
// field type would fail the first check.
TEST(AssetInfo, SharesAreStoredAsSixByteReals) {
    TAssetInfo info;
    info.Stocks = 0.1L;
    EXPECT_EQ(Extended(info.Stocks), Extended(Real6(0.1L)));
    EXPECT_NE(Extended(info.Stocks), 0.1L);
}

TEST(GoalPresets, HoldTheFiveGoalsInOrder) {
    struct TExpected {
        const char* name;
        Extended stocks, bonds, cash;
    };
    const TExpected expected[] = {{"Growth", 80, 20, 0},
                                  {"Moderate Growth", 60, 40, 0},
                                  {"Conservative Growth", 40, 40, 20},
                                  {"Income", 20, 60, 20},
                                  {"Custom", 34, 33, 33}};
    TAssetInfoList presets = CreateGoalPresets();
    // Stops here on a wrong count, since Items raises an error for an index outside the list.
    ASSERT_EQ(presets.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(presets.Items(i).Name, expected[i].name);
        EXPECT_EQ(Extended(presets.Items(i).Stocks), expected[i].stocks);
        EXPECT_EQ(Extended(presets.Items(i).Bonds), expected[i].bonds);
        EXPECT_EQ(Extended(presets.Items(i).Cash), expected[i].cash);
    }
}

// The result points at the list's own entry, not at a copy, and is null when no name matches, as
// in an empty list. Case and trailing spaces count.
TEST(GoalPresets, FindByNameComparesExactly) {
    TAssetInfoList presets = CreateGoalPresets();
    EXPECT_EQ(presets.FindByName("Growth"), &presets.Items(0));
    EXPECT_EQ(presets.FindByName("Custom"), &presets.Items(4));
    EXPECT_EQ(presets.FindByName("growth"), nullptr);
    EXPECT_EQ(presets.FindByName("Growth "), nullptr);
    EXPECT_EQ(presets.FindByName(""), nullptr);
    EXPECT_EQ(TAssetInfoList().FindByName("Growth"), nullptr);
}

TEST(AssetInfoList, ResizeShrinksFromTheEndAndGrowsWithDefaults) {
    TAssetInfoList presets = CreateGoalPresets();
    presets.Resize(2);
    ASSERT_EQ(presets.Count(), 2);
    EXPECT_EQ(presets.Items(1).Name, "Moderate Growth");
    presets.Resize(0);
    EXPECT_EQ(presets.Count(), 0);

    TAssetInfoList list;
    list.Resize(2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1).Name, "Growth");
    EXPECT_EQ(Extended(list.Items(1).Stocks), 34.0L);
}

// A caller may hold the reference from Add while more entries are added, so growth must not move
// existing records, as a plain vector's reallocation would.
TEST(AssetInfoList, EntriesKeepTheirPlaceWhileTheListGrows) {
    TAssetInfoList list;
    TAssetInfo& first = list.Add();
    first.Name = "Mine";
    list.Resize(100);
    EXPECT_EQ(&list.Items(0), &first);
    EXPECT_EQ(first.Name, "Mine");
}

TEST(AssetInfoList, IndexOutsideTheListRaisesTheIndexError) {
    TAssetInfoList presets = CreateGoalPresets();
    // One below the first index, one past the last of the five presets, and one far outside.
    for (int index : {-1, 5, 1000}) {
        try {
            presets.Items(index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const EListError& error) {
            EXPECT_EQ(std::string(error.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

} // namespace
