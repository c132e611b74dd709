// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Letter case of UTF-8 texts by Unicode's rules, not only for ASCII: the paths the program shows
// and compares may hold any letters. A byte sequence that is not UTF-8 is taken character for
// character as U+FFFD.
#include <string>
#include <string_view>

// The text in lower case, without regard to the user's language.
std::string LowerCase(std::string_view text);

// Whether the two texts are equal when letter case is disregarded (full case folding: "Straße"
// equals "STRASSE").
bool EqualIgnoringCase(std::string_view a, std::string_view b);
