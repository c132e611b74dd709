// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How create and import word a value that its field does not take (portfolio/FieldRanges.h): each
// check gives the problem as the end of a message ("must lie between 0 and 100"), or nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "portfolio/FieldRanges.h"

// OutsideRangeText(field) when value lies outside the range of field; a NaN lies nowhere.
std::optional<std::string> RangeProblem(double value, TField field);

// A name that is too long or holds a character the file cannot store.
std::optional<std::string> ShortTextProblem(std::string_view text, std::size_t capacity = LongestName);

// "at most N funds, the most that an analysis can take", N being MaxAnalysedFunds.
std::string MostFundsText();
