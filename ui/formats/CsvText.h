// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the numbers of CSV tables, and writing the tables (RFC 4180, comma-separated, rows ending in a line feed): a
// field is enclosed in quotes, its quotes doubled, when it holds a comma, a quote or a line break, or begins or ends
// with a blank, which a reader would otherwise drop; numbers are written exactly.
//
// A spreadsheet runs a cell that starts with "=", "+", "-" or "@" as a formula, some also when
// blanks (spaces, tabs, line breaks, non-breaking spaces) stand before it, or
// when it starts with a tab or a carriage return; and a fund's name can be anything: such a text
// is written with a leading apostrophe, which spreadsheets take as "this cell is text" and do not
// show. A text that starts with an apostrophe gets one more, so that the reader can take exactly
// one off again. Numbers, also negative ones and figures such as -5.0%, are written as they are.
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

std::string CsvField(std::string_view text);

// A cell as it was before CsvField guarded it: one leading apostrophe off a cell that starts with an
// apostrophe before one of the characters above, blanks before them included (or before another
// apostrophe); others as they are.
std::string_view UnguardedCsvCell(std::string_view cell);

void WriteCsvRow(std::ostream& out, std::initializer_list<std::string_view> fields);
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);

// The shortest decimal that reads back as value, without an exponent unless that form would be
// long (1e-07 is written 0.0000001, 1e+06 as 1000000); -0 keeps its sign.
std::string CsvNumber(double value);

// A number as a spreadsheet writes it: an optional sign, digits with an optional decimal point and
// an optional exponent (no blanks); decimalComma: "," is the decimal point too. The value is the
// double nearest to the decimal, as create reads a JSON number.
enum class TNumberFault { None, NotANumber, TooLarge };
TNumberFault ReadCsvNumber(std::string_view text, bool decimalComma, double& value);
