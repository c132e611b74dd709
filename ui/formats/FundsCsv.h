// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fund list as a spreadsheet's CSV table, the format that import reads and show --csv writes.
//
// The first row that is not empty names the columns, in any order, letter case and blanks around a
// name ignored: name, return, stocks, bonds and cash are needed, the others may be left out. Every
// other row is a fund, each value in the range of its field (portfolio/FieldRanges.h):
//   name      the fund's name, as it stands (the characters a portfolio file can store); import
//             then holds the funds to the fund editor's rules (FundsImport.h)
//   return    the expected return in percent
//   stocks, bonds, cash   the fund's own split in percent
//   minimum   empty: no minimum (the $500 that the fund editor keeps ready stays behind it);
//             a number: a minimum investment of that many whole dollars;
//             "off N": no minimum, with N kept behind it, as the fund editor keeps an amount
//             whose box is unticked; left out, every fund has no minimum
//   selected  yes or no (also true/false and 1/0, any letter case); empty or left out: yes
//   held      the whole dollars the fund holds today; empty or left out: nothing
//   riskScore the fund's risk score, a whole number from 1 to 7; empty or left out: none
//   identifier  the fund's ticker or ISIN; empty or left out: none
// The writer writes held, riskScore and identifier only when some fund has a value in them, so a
// list without plan data gives the table it always gave.
// Numbers use "." as the decimal point and may have an exponent (1e-05); in a table separated by
// semicolons a "," is the decimal point too, as spreadsheets in such locales write it. The
// separator is the first comma or semicolon of the header row. Quoting follows RFC 4180 (quotes,
// separators and line breaks inside quoted fields); the text is UTF-8, with or without a
// byte-order mark; empty lines, and rows whose cells are all empty, are left out. A cell that starts
// with an apostrophe before "=", "+", "-" or "@" (blanks between them allowed), a tab, a carriage
// return or another apostrophe loses that one apostrophe, which the writer puts there so that a
// spreadsheet does not run the cell as a formula.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "formats/CsvTable.h"
#include "portfolio/FundInfo.h"

// Why a table cannot be read, as "line 7, column return: 'abc' is not a number".
using EFundsCsvError = ECsvTableError;

// The funds of the table in the order of its rows, checked as create checks a document's funds:
// at least one and at most MaxAnalysedFunds. Throws EFundsCsvError (and reads no further) at the
// first fault. rowLines, when given, receives the line on which each fund's row starts, as the
// messages count lines.
TFundInfoList ReadFundsCsv(std::istream& in, std::vector<std::int64_t>* rowLines = nullptr);

// The funds as such a table, every column in the order above, numbers exactly; ReadFundsCsv
// gives back the same funds to the bit, but for each allocation's name, which nothing shows and
// which a read leaves at its default.
void WriteFundsCsv(std::ostream& out, const TFundInfoList& funds);
