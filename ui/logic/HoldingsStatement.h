// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a broker's file says an account holds, as the readers of statements (OFX, QFX) and of
// position tables (CSV) give it: one position per security, with what identifies it and what it is
// worth. Matching it against the fund list is HoldingsMatch.h's.
#include <optional>
#include <string>
#include <vector>

// A fund's own split in percent, as a statement describes it.
struct TStatementSplit {
    double Stocks = 0.0;
    double Bonds = 0.0;
    double Cash = 0.0;
};

struct THeldPosition {
    std::string Name;       // the security's name, UTF-8; may be empty in a table
    std::string Ticker;     // may be empty
    std::string SecurityId; // ISIN, CUSIP or another unique id; may be empty
    double Value = 0.0;     // market value in dollars
    // From the statement's description of the fund; none: the split is unknown.
    std::optional<TStatementSplit> Split;
    // Where the position stands, for messages: "line 4", "position 2".
    std::string Place;
};

struct THoldingsStatement {
    std::vector<THeldPosition> Positions;
    std::string Date; // the statement's date, YYYY-MM-DD; empty when the file gives none
};
