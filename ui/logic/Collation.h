// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of names in the program's lists: the user's linguistic order, letters before letter
// case ("Alpha", "beta", "Gamma"). Under the C or POSIX locale, which has no linguistic order of its
// own, a neutral one is used, so the order does not depend on how the machine was set up. Names are
// UTF-8; the windows and the command line share this order.
#include <memory>
#include <string>
#include <string_view>

struct UCollator;

class TNameCollator {
public:
    // localeName as the environment spells it: "de_DE.UTF-8", "en_US", "C", "POSIX" or empty.
    explicit TNameCollator(std::string_view localeName);
    ~TNameCollator();
    TNameCollator(const TNameCollator&) = delete;
    TNameCollator& operator=(const TNameCollator&) = delete;

    // Negative, zero or positive as a sorts before, with or after b.
    int Compare(std::string_view a, std::string_view b) const;
    // A key whose byte order is the order of Compare, so that many names are sorted with one
    // collation each.
    std::string SortKey(std::string_view name) const;

private:
    struct TCloser {
        void operator()(UCollator* collator) const;
    };
    std::unique_ptr<UCollator, TCloser> collator_;
};

// The locale whose order the user expects for names: LC_ALL, else LC_COLLATE, else LANG.
std::string UserCollationLocale();

// Compare, and the sort key, in the user's order (the locale read once, at the first call). A
// program that keeps the collator in process orders names with CompareWithCollator
// (logic/NameOrder.h); the windows also sort their lists by key.
int CompareWithCollator(std::string_view a, std::string_view b);
std::string NameSortKey(std::string_view name);
