// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What importing a broker's holdings (HoldingsStatement.h) changes in a fund list, worked out in
// full before anything changes, so that the window and the command line can show it first:
// - a position goes to the fund whose identifier is its ticker or its security id (ISIN, CUSIP),
//   letters in any case; else to the fund of the same name, as the fund editor compares names
//   (blanks around it left out, cut to the 30 characters a name holds, letter case counting);
// - the fund's holding becomes the market value of its positions, added up and rounded to whole
//   dollars (halves up); a fund without an identifier takes the position's ticker, or its ISIN;
// - a position that matches no fund becomes a new fund at the end of the list, not ticked, its
//   expected return 0 for the user to give, its split from the statement or else unknown (0/0/0,
//   which cannot be ticked until the user sets it); later positions of the same security or name
//   go to it too;
// - a fund that held something and is in none of the positions holds nothing afterwards.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "logic/HoldingsStatement.h"
#include "portfolio/FundInfo.h"

// Why the holdings cannot go into the fund list: "line 4: a market value of $-25 ...".
class EHoldingsMatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class THoldingChange { Matched, New, NoLongerHeld };

struct THoldingRow {
    THoldingChange Change = THoldingChange::Matched;
    std::string Fund;          // the fund's name; a new fund's as it will be added
    std::string Identifier;    // the fund's identifier afterwards; empty: none
    bool ByIdentifier = false; // matched by the identifier rather than by the name
    std::int32_t HeldBefore = 0;
    std::int32_t HeldAfter = 0;
    std::optional<TStatementSplit> Split; // a new fund's split; none: unknown
    int FundIndex = -1;                   // the fund's place in the list; -1 for a new fund
};

struct THoldingsPreview {
    // The matched and new funds in the order of their first positions, then the funds no longer
    // held in list order.
    std::vector<THoldingRow> Rows;
    std::int64_t Total = 0; // what all the funds hold afterwards
    std::string Date;       // the statement's, YYYY-MM-DD; empty when it gives none

    int Count(THoldingChange change) const;
};

// Throws EHoldingsMatchError, naming the position, for a negative market value, a fund's holding
// beyond the largest amount and a new fund beyond the funds a file holds (MaxFileFunds), and for
// holdings whose total is beyond the largest amount.
THoldingsPreview PreviewHoldings(const THoldingsStatement& statement, const TFundInfoList& funds);

// Makes the changes of the preview, which must have been worked out for this list as it is.
void ApplyHoldings(const THoldingsPreview& preview, TFundInfoList& funds);
