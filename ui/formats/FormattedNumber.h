// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number in a table cell as a spreadsheet shows a formatted cell: "$2,500", "5 %", "1.234,56",
// "-€1 234,50", "(250.00)". Plain numbers read as ReadCsvNumber reads them (CsvText.h); beyond them:
// - a currency sign ($, €, £, ¥) or code (USD, EUR, GBP, CHF, JPY) before or after the number and a
//   percent sign after it are set aside, with blanks between; a minus may stand before or after the
//   sign, and parentheses around the whole cell make it negative, as accounts write a loss;
// - digits may be grouped by thousands with ",", ".", blanks (also the no-break ones) or
//   apostrophes; every group after the first has three digits;
// - when both "." and "," appear, the last one is the decimal point; when only one of them
//   appears, more than once it groups thousands, and once "." is the decimal point, and "," is the
//   decimal point in a table separated by semicolons and groups thousands otherwise (so "2,500" is
//   2500 there and "2,5" is not a number).
// A percentage keeps its figure: "5 %" is 5, as every share and return is held in percent.
#include <string>
#include <string_view>

#include "formats/CsvText.h"

TNumberFault ReadFormattedNumber(std::string_view text, bool decimalComma, double& value);

// Why a cell of a table separated by commas that ReadFormattedNumber refused is not a number, when
// it would be one with a decimal comma ("9,5"): " (in a table separated by commas, a comma groups
// thousands: write 9.5)"; else empty.
std::string DecimalCommaHint(std::string_view text, bool decimalComma);
