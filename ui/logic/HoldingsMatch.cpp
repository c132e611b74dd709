// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/HoldingsMatch.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "logic/AsciiCase.h"
#include "logic/FundEntry.h"
#include "portfolio/NumberFormat.h"
#include "portfolio/ShortText.h"
#include "portfolio/TextCodec.h"
#include "portfolio/Utf8.h"

namespace {

// A fund that the positions go to: one of the list, or a new one.
struct TTarget {
    THoldingRow Row;
    double Value = 0.0;
    bool Matched = false; // some position went to it
};

bool IsIdentifier(std::string_view text) {
    return !text.empty() && text.size() <= LongestIdentifier &&
           std::all_of(text.begin(), text.end(), IsIdentifierCharacter);
}

// The name a position's fund takes: its own (characters a portfolio file cannot store become "?"),
// else its ticker, else its security id; blanks around it left out and cut to a name's length.
std::string FundNameOf(const THeldPosition& position) {
    std::string name;
    const std::string trimmed = TrimBlanks(position.Name);
    for (std::size_t pos = 0; pos < trimmed.size();) {
        const TUtf8Char c = DecodeUtf8Char(trimmed, pos);
        const std::string character = trimmed.substr(pos, c.Length);
        name += c.Valid && IsStorableText(character) ? character : "?";
        pos += c.Length;
    }
    if (name.empty()) {
        name = TrimBlanks(position.Ticker.empty() ? position.SecurityId : position.Ticker);
    }
    return TrimBlanks(CutToCharacters(name, LongestName));
}

std::string DollarsText(double value) { return FormatFloat("$,0;$-,0", value); }

class TMatcher {
public:
    explicit TMatcher(const TFundInfoList& funds) {
        for (int i = 0; i < funds.Count(); ++i) {
            const TFundInfo& fund = funds.Items(i);
            TTarget target;
            target.Row.Fund = fund.Name.str();
            target.Row.Identifier = fund.Identifier.str();
            target.Row.HeldBefore = fund.Held;
            target.Row.FundIndex = i;
            targets_.push_back(target);
        }
    }

    void Add(const THeldPosition& position) {
        if (!std::isfinite(position.Value)) {
            throw EHoldingsMatchError(position.Place + ": the market value is not a number");
        }
        if (position.Value < 0.0) {
            throw EHoldingsMatchError(position.Place + ": a market value of " + DollarsText(position.Value) +
                                      ", which a fund cannot hold");
        }
        const std::string name = FundNameOf(position);
        if (name.empty()) {
            throw EHoldingsMatchError(position.Place + ": the position has no name, ticker or security id");
        }
        std::size_t index = ByIdentifier(position);
        const bool byIdentifier = index < targets_.size();
        if (!byIdentifier) {
            index = ByName(name);
        }
        if (index == targets_.size()) {
            TTarget target;
            target.Row.Change = THoldingChange::New;
            target.Row.Fund = name;
            target.Row.Split = position.Split;
            targets_.push_back(target);
        }
        TTarget& target = targets_[index];
        if (!target.Matched) {
            target.Matched = true;
            target.Row.ByIdentifier = byIdentifier;
            order_.push_back(index);
        }
        if (target.Row.Identifier.empty()) {
            target.Row.Identifier = IsIdentifier(position.Ticker)       ? position.Ticker
                                    : IsIdentifier(position.SecurityId) ? position.SecurityId
                                                                        : "";
        }
        target.Value += position.Value;
        if (std::round(target.Value) > LargestAmount) {
            throw EHoldingsMatchError(position.Place + ": the fund " + target.Row.Fund + " would hold " +
                                      DollarsText(target.Value) + ", more than the largest amount, " +
                                      DollarsText(LargestAmount));
        }
    }

    THoldingsPreview Preview(const std::string& date) {
        THoldingsPreview preview;
        preview.Date = date;
        for (std::size_t index : order_) {
            THoldingRow row = targets_[index].Row;
            row.HeldAfter = std::int32_t(std::round(targets_[index].Value));
            preview.Rows.push_back(row);
        }
        for (const TTarget& target : targets_) {
            if (!target.Matched && target.Row.HeldBefore > 0) {
                THoldingRow row = target.Row;
                row.Change = THoldingChange::NoLongerHeld;
                row.HeldAfter = 0;
                preview.Rows.push_back(row);
            }
        }
        for (const THoldingRow& row : preview.Rows) {
            preview.Total += row.HeldAfter;
        }
        if (preview.Total > LargestAmount) {
            throw EHoldingsMatchError("the holdings add up to " + DollarsText(double(preview.Total)) +
                                      ", more than the amount invested now can be, " + DollarsText(LargestAmount));
        }
        return preview;
    }

private:
    std::size_t ByIdentifier(const THeldPosition& position) const {
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const std::string& identifier = targets_[i].Row.Identifier;
            if (!identifier.empty() && (EqualIgnoringAsciiCase(identifier, TrimBlanks(position.Ticker)) ||
                                        EqualIgnoringAsciiCase(identifier, TrimBlanks(position.SecurityId)))) {
                return i;
            }
        }
        return targets_.size();
    }

    std::size_t ByName(const std::string& name) const {
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (targets_[i].Row.Fund == name) {
                return i;
            }
        }
        return targets_.size();
    }

    std::vector<TTarget> targets_; // the list's funds in their order, then the new ones
    std::vector<std::size_t> order_;
};

} // namespace

int THoldingsPreview::Count(THoldingChange change) const {
    return int(std::count_if(Rows.begin(), Rows.end(), [&](const THoldingRow& row) { return row.Change == change; }));
}

THoldingsPreview PreviewHoldings(const THoldingsStatement& statement, const TFundInfoList& funds) {
    TMatcher matcher(funds);
    for (const THeldPosition& position : statement.Positions) {
        matcher.Add(position);
    }
    return matcher.Preview(statement.Date);
}

void ApplyHoldings(const THoldingsPreview& preview, TFundInfoList& funds) {
    for (const THoldingRow& row : preview.Rows) {
        TFundInfo& fund = row.FundIndex >= 0 ? funds.Items(row.FundIndex) : funds.Add();
        if (row.FundIndex < 0) {
            fund.Name = row.Fund;
            fund.Return = 0.0;
            fund.Selected = false;
            const TStatementSplit split = row.Split.value_or(TStatementSplit{});
            fund.Allocation.Stocks = Extended(split.Stocks);
            fund.Allocation.Bonds = Extended(split.Bonds);
            fund.Allocation.Cash = Extended(split.Cash);
        }
        fund.Identifier = row.Identifier;
        fund.Held = row.HeldAfter;
    }
}
