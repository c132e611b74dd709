// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of names that the lists and the results text use: the user's linguistic order of
// logic/Collation.h, taken from the collator in this process or from kestova-cli's collation
// module, opened when names are first compared. Each program chooses once, first thing in main
// (app/modules/LibraryChoice.h).
#include <string_view>

// Negative, zero or positive as a sorts before, with or after b.
using TNameComparison = int (*)(std::string_view a, std::string_view b);
void UseNameOrder(TNameComparison compare);

// The chosen comparison; throws std::logic_error when the program chose none.
int CompareNames(std::string_view a, std::string_view b);
