// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number patterns: "0" a digit always written, "#" a digit written when significant, "." the
// decimal point, "," before the point asks for thousands separators, ";" separates the pattern
// for negatives (applied to the absolute value); every other character is copied. Values are
// rounded to the pattern's places, halves away from zero, on their exact decimal expansion.
// Patterns in use: "0.0%;-0.0%", "$,0;$-,0", "0.0;-0.0", "0.00;-0.00", "0;-0", "##0.#%".
#include <string>
#include <string_view>

#include "portfolio/Real6.h"

std::string FormatFloat(std::string_view pattern, Extended value, std::string_view thousandsSeparator = ",");

// "mmmm d, yyyy": the month's full name as the caller gives it, the day without a leading zero.
std::string FormatLongDate(std::string_view monthName, int day, int year);
