// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table of funds (the CSV that import reads, FundsCsv.h) added to a fund list, as if each of its
// funds had been added through the fund editor (IncomingFunds.h): names are trimmed, a fund whose
// name is blank, is in the list already or stands twice in the table is refused, and so is one
// whose split does not total 100 percent. Either every fund of the table is added, at the end of
// the list in the table's order, or none; none when the list would then hold more funds than a
// portfolio file may (MaxFileFunds).
#include <istream>
#include <optional>
#include <string>

#include "portfolio/FundInfo.h"

// The funds of the table in, checked as ReadFundsCsv checks them and then as new funds of list
// (list itself is left as it is). Throws EFundsCsvError: "line 8, column name: is blank".
TFundInfoList ReadNewFundsCsv(std::istream& in, const TFundInfoList& list);

// Adds the funds of the table at path to funds. On any fault nothing is added, and the result says
// why in import's words, the table named by path: "PATH, line 8, column return: 'abc' is not a
// number". Anything at path but a regular file is refused unread (a named pipe would block).
std::optional<std::string> ImportFundsTable(const std::string& path, TFundInfoList& funds);
