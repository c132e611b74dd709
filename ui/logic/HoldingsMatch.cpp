// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/HoldingsMatch.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "logic/AsciiCase.h"
#include "logic/FundEntry.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/NumberFormat.h"
#include "portfolio/ShortText.h"
#include "portfolio/TextCodec.h"
#include "portfolio/Utf8.h"

namespace {

// A fund that the positions go to: one of the list, or a new one.
struct TTarget {
    THoldingRow Row;
    // The sum of the positions' values with their cents; rounding waits until all are added.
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
    // Walks by decoded character, not by byte, so one unstorable character of several bytes
    // becomes a single "?".
    for (std::size_t pos = 0; pos < trimmed.size();) {
        const TUtf8Char c = DecodeUtf8Char(trimmed, pos);
        const std::string character = trimmed.substr(pos, c.Length);
        name += c.Valid && IsStorableText(character) ? character : "?";
        pos += c.Length;
    }
    if (name.empty()) {
        name = TrimBlanks(position.Ticker.empty() ? position.SecurityId : position.Ticker);
    }
    // Trimmed once more because the cut can fall right after a space inside the name.
    return TrimBlanks(CutToCharacters(name, LongestName));
}

std::string DollarsText(double value) { return FormatFloat("$,0;$-,0", value); }

// Collects the positions of a statement into funds. The constructor enters the list's funds as
// targets, Add is then called once per position and finds or creates its target, and Preview turns
// the sums into rows. Both lookup maps hold indexes into targets_, and an index equal to
// targets_.size() means that nothing was found. Add throws on a position it cannot place, after
// which the matcher is of no further use, since earlier positions are already summed.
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
            AddTarget(std::move(target));
        }
    }

    void Add(const THeldPosition& position) {
        // Tested first because a NaN makes every comparison below false and would slip into the
        // sum.
        if (!std::isfinite(position.Value)) {
            throw EHoldingsMatchError(position.Place + ": the market value is not a number");
        }
        if (position.Value < 0.0) {
            throw EHoldingsMatchError(position.Place + ": a market value of " + DollarsText(position.Value) +
                                      ", which a fund cannot hold");
        }
        // Worked out even when an identifier will match, so a position without name, ticker and
        // security id is refused in all cases.
        const std::string name = FundNameOf(position);
        if (name.empty()) {
            throw EHoldingsMatchError(position.Place + ": the position has no name, ticker or security id");
        }
        // Identifiers go before names: a position whose ticker is known joins that fund even when
        // the statement spells its name differently.
        std::size_t index = ByIdentifier(position);
        const bool byIdentifier = index < targets_.size();
        if (!byIdentifier) {
            index = ByName(name);
        }
        if (index == targets_.size()) {
            // The limit counts every target, including listed funds the statement does not
            // mention, because those stay in the portfolio.
            if (targets_.size() >= std::size_t(MaxFileFunds)) {
                throw EHoldingsMatchError(position.Place + ": a new fund for " + name + " would make " +
                                          FormatFloat(",0", Extended(targets_.size() + 1)) + " funds, more than the " +
                                          FormatFloat(",0", MaxFileFunds) + " a portfolio file holds");
            }
            // The new fund enters the lookup maps too, so a later position with the same name adds
            // to it. The split comes from the first position alone.
            TTarget target;
            target.Row.Change = THoldingChange::New;
            target.Row.Fund = name;
            target.Row.Split = position.Split;
            AddTarget(std::move(target));
        }
        // Taken only after AddTarget, whose push_back may move the vector's elements and leave an
        // earlier reference dangling. For a new fund, index was the old size and now names the
        // added element.
        TTarget& target = targets_[index];
        if (!target.Matched) {
            target.Matched = true;
            // Records how the first position found the fund; later ones do not change it.
            target.Row.ByIdentifier = byIdentifier;
            order_.push_back(index);
        }
        // A fund without an identifier takes one from the position, so that later positions can
        // find it by that. emplace keeps an existing entry, so an identifier already in the map
        // still leads to its earlier fund.
        if (target.Row.Identifier.empty()) {
            target.Row.Identifier = IsIdentifier(position.Ticker)       ? position.Ticker
                                    : IsIdentifier(position.SecurityId) ? position.SecurityId
                                                                        : "";
            byIdentifier_.emplace(AsciiLowerCase(target.Row.Identifier), index);
        }
        target.Value += position.Value;
        // Compares the rounded sum, since that is the figure the fund will hold; an excess of less
        // than half a dollar passes.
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
            // Rounding once per fund keeps cents from adding up to an error: two positions of
            // 100.40 make 200.80 and are held as 201, where rounding each would give 200.
            row.HeldAfter = std::int32_t(std::round(targets_[index].Value));
            preview.Rows.push_back(row);
        }
        for (const TTarget& target : targets_) {
            // Funds the statement left out follow the matched ones, in list order. Those that held
            // nothing are skipped as unchanged, and new funds cannot appear here because Add marks
            // them matched at once.
            if (!target.Matched && target.Row.HeldBefore > 0) {
                THoldingRow row = target.Row;
                row.Change = THoldingChange::NoLongerHeld;
                row.HeldAfter = 0;
                preview.Rows.push_back(row);
            }
        }
        for (const THoldingRow& row : preview.Rows) {
            // Adds the rounded holdings, so the total agrees with the rows shown.
            preview.Total += row.HeldAfter;
        }
        if (preview.Total > LargestAmount) {
            throw EHoldingsMatchError("the holdings add up to " + DollarsText(double(preview.Total)) +
                                      ", more than the amount invested now can be, " + DollarsText(LargestAmount));
        }
        return preview;
    }

private:
    // A fund of the list or a new one, found afterwards by its identifier and its name (the first of
    // the list that has it, as FindByName finds names).
    void AddTarget(TTarget target) {
        const std::size_t index = targets_.size();
        if (!target.Row.Identifier.empty()) {
            // emplace ignores a key that is already there, which is what makes the first of
            // several equal identifiers or names win.
            byIdentifier_.emplace(AsciiLowerCase(target.Row.Identifier), index);
        }
        byName_.emplace(target.Row.Fund, index);
        targets_.push_back(std::move(target));
    }

    // The first fund whose identifier is the position's ticker or else its security id; the
    // identifiers of a list are few and short, so a lookup per id is what a statement of thousands
    // of positions needs.
    std::size_t ByIdentifier(const THeldPosition& position) const {
        std::size_t found = targets_.size();
        for (const std::string& id : {TrimBlanks(position.Ticker), TrimBlanks(position.SecurityId)}) {
            // An empty id is refused even if the map has an empty key, which Add can enter for a
            // fund that gets no identifier.
            if (const auto entry = byIdentifier_.find(AsciiLowerCase(id));
                !id.empty() && entry != byIdentifier_.end()) {
                // Both ids are tried and the earlier fund wins: a ticker found at 5 and a security
                // id found at 2 give 2.
                found = std::min(found, entry->second);
            }
        }
        return found;
    }

    std::size_t ByName(const std::string& name) const {
        // The name must match exactly, including case, unlike an identifier.
        const auto entry = byName_.find(name);
        return entry == byName_.end() ? targets_.size() : entry->second;
    }

    // Entries are only appended, so the indexes kept in the maps and in order_ stay valid.
    std::vector<TTarget> targets_;                              // the list's funds in their order, then the new ones
    std::unordered_map<std::string, std::size_t> byIdentifier_; // in lower case
    std::unordered_map<std::string, std::size_t> byName_;
    // Matched targets in the order the statement first mentions them, which becomes the order of
    // the preview's rows.
    std::vector<std::size_t> order_;
};

} // namespace

int THoldingsPreview::Count(THoldingChange change) const {
    return int(std::count_if(Rows.begin(), Rows.end(), [&](const THoldingRow& row) { return row.Change == change; }));
}

// Reads the list without changing it, so a statement refused with an exception leaves the
// portfolio as it was.
THoldingsPreview PreviewHoldings(const THoldingsStatement& statement, const TFundInfoList& funds) {
    TMatcher matcher(funds);
    for (const THeldPosition& position : statement.Positions) {
        matcher.Add(position);
    }
    return matcher.Preview(statement.Date);
}

// The rows refer to funds by position, so funds must be the list the preview was made from, with
// none removed or moved since.
void ApplyHoldings(const THoldingsPreview& preview, TFundInfoList& funds) {
    for (const THoldingRow& row : preview.Rows) {
        TFundInfo& fund = row.FundIndex >= 0 ? funds.Items(row.FundIndex) : funds.Add();
        // Only a new fund gets a name, a return and an allocation here; an existing one keeps its
        // own and changes just in identifier and holding.
        if (row.FundIndex < 0) {
            fund.Name = row.Fund;
            fund.Return = 0.0;
            fund.Selected = false;
            // A position without a split gives the fund the default values of TStatementSplit.
            const TStatementSplit split = row.Split.value_or(TStatementSplit{});
            fund.Allocation.Stocks = Extended(split.Stocks);
            fund.Allocation.Bonds = Extended(split.Bonds);
            fund.Allocation.Cash = Extended(split.Cash);
        }
        fund.Identifier = row.Identifier;
        // For a fund no longer held this writes 0, and the fund itself stays in the list.
        fund.Held = row.HeldAfter;
    }
}
