// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An investment statement in OFX: 1.x (SGML, "OFXHEADER:100"), 2.x (XML, "<?OFX OFXHEADER="200"
// ...?>") and QFX, which is OFX with a few tags of its own. libofx (Debian's libofx-dev) reads the
// accounts, the statement's date, the positions (INVPOSLIST) and the securities (SECLIST); the
// funds' splits come from OfxPortions.h. Before libofx sees the text, this reader refuses what it
// would read wrongly or not at all: text without an OFX header, a header that names an encoding or
// character set other than US-ASCII, UTF-8, Windows-1252 and ISO-8859-1, UTF-16 and other text with
// NUL bytes, and a statement cut short (no closing </OFX>).
#include <chrono>
#include <stdexcept>
#include <string_view>

#include "formats/OfxChildReading.h"
#include "logic/HoldingsStatement.h"

// Why a statement cannot be read, as "not an OFX statement: ...", without the file's name.
class EOfxStatementError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether bytes start as an OFX file does (after blanks and a byte-order mark): "OFXHEADER:", "<?xml"
// or "<OFX"; a position table starts otherwise.
bool LooksLikeOfx(std::string_view bytes);

// The positions of the investment account that the statement holds, each position's value its
// market value (units times price where the statement leaves it out), its name and ticker from the
// statement's list of securities. A statement of a bank or credit-card account, or one without
// positions, is refused. libofx reads a file: the text goes through a temporary file of its own,
// removed before this returns. libofx reads it in a child process (OfxChildReading.h): a statement
// it cannot read by the deadline, or on which it crashes, is refused.
THoldingsStatement ReadOfxStatement(std::string_view bytes, std::chrono::milliseconds deadline = OfxReadingDeadline);
