// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decimal rounding on the exact value of a working-precision number: an 80-bit extended number is
// a 64-bit integer times a power of two, so its decimal expansion is finite and can be rounded
// without the errors of a second rounding.
#include <string>

#include "portfolio/Real6.h"

// The decimal digits of |value| × 10^places rounded to a whole number, halves away from zero:
// "23" for 2.25 with one place, "0" for zero. value must be finite.
std::string RoundedDecimalDigits(Extended value, int places);
