// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/AsciiCase.h"

#include <algorithm>

namespace {

// Folds the bytes A to Z through one helper that both functions share; the bytes of other UTF-8
// letters pass unchanged, and texts of different lengths are unequal.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

} // namespace

std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
