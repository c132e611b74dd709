// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-file items of the File menu and the caption of the main window.
#include "logic/RecentFiles.h"

#include <gtest/gtest.h>

#include "logic/MainTexts.h"

namespace {

struct TCaptionCase {
    const char* Entry;
    const char* ProgramDir;
    const char* Caption;
};

class RecentFileCaptionTest : public testing::TestWithParam<TCaptionCase> {};

// The folder has to match as a whole and directly: kestova2 merely begins like kestova, and a file
// in the subfolder plans keeps its full path. Case is ignored beyond ASCII too, so Ü matches ü and
// ß matches SS. Straße and STRASSE differ in their number of letters, so a name cut off by
// counting the letters of ProgramDir would be wrong.
TEST_P(RecentFileCaptionTest, NamesTheFileAloneInTheProgramsFolder) {
    EXPECT_EQ(RecentFileCaption(GetParam().Entry, GetParam().ProgramDir), GetParam().Caption);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RecentFileCaptionTest,
    testing::Values(TCaptionCase{"C:\\Apps\\Plan.prt", "c:\\apps\\", "Plan.prt"},
                    TCaptionCase{"D:\\Other\\Plan.prt", "c:\\apps\\", "D:\\Other\\Plan.prt"},
                    TCaptionCase{"/opt/Kestova/Plan.prt", "/OPT/kestova/", "Plan.prt"},
                    TCaptionCase{"/opt/kestova/plans/Plan.prt", "/opt/kestova/", "/opt/kestova/plans/Plan.prt"},
                    TCaptionCase{"/opt/kestova2/Plan.prt", "/opt/kestova/", "/opt/kestova2/Plan.prt"},
                    TCaptionCase{"/home/ÜBER/Plan.prt", "/home/über/", "Plan.prt"},
                    TCaptionCase{"/home/Straße/Plan.prt", "/home/STRASSE/", "Plan.prt"},
                    TCaptionCase{"Plan.prt", "/opt/kestova/", "Plan.prt"}));

// No caption is nullopt, not an empty string, so the menu can tell a missing item from a text.
TEST(RecentFilesTest, AnEmptyEntryHasNoItem) { EXPECT_EQ(RecentFileCaption("", "/opt/kestova/"), std::nullopt); }

TEST(RecentFilesTest, AllEntriesEmptyHideTheSeparatorAndTheItems) {
    const TRecentMenu menu = RecentMenu(TRecentFiles{}, "/opt/kestova/");
    EXPECT_FALSE(menu.SeparatorVisible);
    for (const auto& caption : menu.Captions) {
        EXPECT_EQ(caption, std::nullopt);
    }
}

TEST(RecentFilesTest, OneEntryShowsTheSeparator) {
    TRecentFiles files;
    // A caption stays at the index of its entry: the two empty ones before it are not closed up,
    // and one filled entry is enough for the separator.
    files.SetEntries({"", "", "/plans/Old.prt"});
    const TRecentMenu menu = RecentMenu(files, "/opt/kestova/");
    EXPECT_TRUE(menu.SeparatorVisible);
    EXPECT_EQ(menu.Captions[0], std::nullopt);
    EXPECT_EQ(menu.Captions[2], "/plans/Old.prt");
}

TEST(RecentFilesTest, InsertingKeepsThreeNewestFirstWithoutLookingForDuplicates) {
    TRecentFiles files;
    // The list grows to a, then b a, then a b a; c goes in front and pushes out the oldest a. The
    // second a neither moves nor replaces the first.
    for (const char* path : {"a", "b", "a", "c"}) {
        files.Insert(path);
    }
    EXPECT_EQ(files.Entries(), (TRecentFiles::TEntries{"c", "a", "b"}));
}

struct TCaptionOfPath {
    const char* Path;
    const char* Caption;
};

class MainCaptionTest : public testing::TestWithParam<TCaptionOfPath> {};

// An empty path gives the program's title alone, without the dash. The cut is at the first dot,
// not the last, so my.plan.prt becomes my; in /plans.2024/Retirement that dot comes before the
// name, and nothing follows the dash.
TEST_P(MainCaptionTest, NamesTheFileUpToItsFirstDot) { EXPECT_EQ(MainCaption(GetParam().Path), GetParam().Caption); }

INSTANTIATE_TEST_SUITE_P(Paths, MainCaptionTest,
                         testing::Values(TCaptionOfPath{"", "Kestova! Mutual Funds v1.2"},
                                         TCaptionOfPath{"C:\\Plans\\Retirement.prt",
                                                        "Kestova! Mutual Funds v1.2 - Retirement"},
                                         TCaptionOfPath{"/plans/my.plan.prt", "Kestova! Mutual Funds v1.2 - my"},
                                         TCaptionOfPath{"/plans.2024/Retirement", "Kestova! Mutual Funds v1.2 - "}));

} // namespace
