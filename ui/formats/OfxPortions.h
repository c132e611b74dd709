// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What libofx leaves out of an OFX statement or changes, read from its tags: the statement's date as
// written, and the splits of the mutual funds that it describes. Each MFINFO of its SECLIST may
// list MFASSETCLASS/PORTION entries (an asset class and its percentage). libofx hands on a
// security's one ASSETCLASS but skips this list as an aggregate it does not support, so this is a
// pass of its own over the statement's text. It reads the tags alone, which OFX 1.x (SGML, end tags
// of elements left out) and 2.x (XML) write alike, and takes linear time in the text.
#include <map>
#include <string>
#include <string_view>

#include "logic/HoldingsStatement.h"

// The split of each fund by its SECID's UNIQUEID: stock classes (LARGESTOCK, SMALLSTOCK, INTLSTOCK)
// to stocks, bond classes (DOMESTICBOND, INTLBOND) to bonds, MONEYMRKT to cash. A fund with an
// OTHER portion, a class of no known name, or portions that do not add up to 100 has none.
std::map<std::string, TStatementSplit> OfxFundSplits(std::string_view text);

// The date of the investment statement's DTASOF as the statement writes it, YYYY-MM-DD, or empty.
// libofx turns it into a moment, which the local time zone can move to another day.
std::string OfxStatementDate(std::string_view text);

// The split of a security described by one asset class (an OFX ASSETCLASS name), or none.
std::optional<TStatementSplit> OfxClassSplit(std::string_view assetClass, double percent = 100.0);
