// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A broker's table of positions (CSV), under the rules of every table the program reads
// (CsvTable.h). The first row names the columns, found by their names in any order and letter
// case; a column of another name (cost basis, gain, account) is left alone:
//   name    the security's name; also "description", "security", "fund", "security name", "fund name"
//   isin    its ISIN (or another id: "cusip")
//   ticker  its ticker; also "symbol"
//   units   the units held; also "quantity", "shares"
//   price   the price of a unit; also "last price", "unit price"
//   value   the market value in dollars; also "market value", "current value"
// A table needs name, isin or ticker, and value or both units and price. Numbers may be formatted
// as spreadsheets show them (FormattedNumber.h); a row without a value takes units times price.
// Rows whose every cell is empty, and a row named "Total" without ticker or ISIN (the sum that
// many brokers add at the end), are left out.
#include <istream>

#include "formats/CsvTable.h"
#include "logic/HoldingsStatement.h"

// The positions in the order of their rows; throws ECsvTableError at the first fault. A table of
// positions has no date.
THoldingsStatement ReadPositionsCsv(std::istream& in);
