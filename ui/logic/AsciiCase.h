// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Letter case of words that the program itself defines in English (column names of a table of
// funds, the names of the goals, yes and no): only the ASCII letters A to Z have a case here, every
// other byte stands as it is. No table of Unicode's is needed for them, so a program that reads them
// need not load one.
#include <string>
#include <string_view>

std::string AsciiLowerCase(std::string_view text);

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
