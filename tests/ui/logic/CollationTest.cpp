// SPDX-License-Identifier: GPL-3.0-or-later
// The order of names under any locale: linguistic, letters before letter case, also where the
// locale has no order of its own.
#include "logic/Collation.h"
#include "logic/NameOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class CollationTest : public testing::TestWithParam<std::string> {};

TEST_P(CollationTest, NamesAreOrderedLinguistically) {
    std::vector<std::string> names = {"Gamma", "beta", "Alpha", "alpha"};
    const TNameCollator collator(GetParam());
    std::sort(names.begin(), names.end(),
              [&](const std::string& a, const std::string& b) { return collator.Compare(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Alpha", "beta", "Gamma"}));
}

// Sort keys order as Compare does, equal names giving equal keys, also past the letters a plain
// byte order gets wrong.
TEST_P(CollationTest, SortKeysOrderAsCompareDoes) {
    const TNameCollator collator(GetParam());
    const std::vector<std::string> names = {"Gamma",   "beta",   "Alpha", "alpha", "Ärger", "Zebra",
                                            "fund 10", "Fund 9", "",      "Ünd",   "un",    "Alpha"};
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            const int compared = collator.Compare(a, b);
            const int keyed = collator.SortKey(a).compare(collator.SortKey(b));
            EXPECT_EQ(compared < 0, keyed < 0) << a << " against " << b;
            EXPECT_EQ(compared == 0, keyed == 0) << a << " against " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CollationTest, testing::Values("C", "POSIX", "en_US", "de_DE"),
                         [](const testing::TestParamInfo<std::string>& locale) { return locale.param; });

TEST(CompareNamesTest, TheProgramsOrderIsLinguisticUnderTheTestLocale) {
    // The tests run with LC_ALL=C.UTF-8, where a plain collator orders by code point.
    EXPECT_LT(CompareNames("beta", "Gamma"), 0);
    EXPECT_LT(CompareNames("Alpha", "beta"), 0);
    EXPECT_EQ(CompareNames("Fund 1", "Fund 1"), 0);
}
