// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/HoldingsPreviewText.h"

#include "formats/ExactJson.h"
#include "portfolio/NumberFormat.h"

namespace {

// Prints one holdings preview either as text for people or as a JSON object for programs, from the
// same rows, counts and total. ChangeName gives both forms the same word for a change. Text rows
// are built whole by RowText, with money through HeldDollars and splits through SplitText, while
// JSON carries plain numbers and writes null for a missing date, identifier or split.
std::string_view ChangeName(THoldingChange change) {
    switch (change) {
    case THoldingChange::Matched:
        return "matched";
    case THoldingChange::New:
        return "new";
    case THoldingChange::NoLongerHeld:
        break;
    }
    return "no longer held";
}

std::string RowText(const THoldingRow& row) {
    std::string text(ChangeName(row.Change));
    // Pads the name to a column of 16: "matched" has 7 characters and gets 9 blanks, "no longer
    // held" has 14 and gets 2. A name longer than 16 would be cut.
    text.resize(16, ' ');
    text += row.Fund;
    // A matched row has parentheses even without an identifier, because they also say how it was
    // matched: "(by name)".
    if (!row.Identifier.empty() || row.Change == THoldingChange::Matched) {
        text += " (" + row.Identifier;
        if (row.Change == THoldingChange::Matched) {
            text += std::string(row.Identifier.empty() ? "" : ", ") + (row.ByIdentifier ? "by identifier" : "by name");
        }
        text += ")";
    }
    if (row.Change == THoldingChange::New) {
        return text + ": " + HeldDollars(row.HeldAfter) + ", split " + SplitText(row.Split) + ", not ticked";
    }
    return text + ": " + HeldDollars(row.HeldBefore) + " -> " + HeldDollars(row.HeldAfter);
}

} // namespace

std::string HeldDollars(std::int64_t dollars) { return FormatFloat("$,0;$-,0", Extended(dollars)); }

std::string SplitText(const std::optional<TStatementSplit>& split) {
    if (!split) {
        return "unknown";
    }
    return ExactNumber(split->Stocks) + "/" + ExactNumber(split->Bonds) + "/" + ExactNumber(split->Cash);
}

void WriteHoldingsPreviewText(std::ostream& out, const THoldingsPreview& preview) {
    out << "statement date " << (preview.Date.empty() ? "not given" : preview.Date) << '\n';
    for (const THoldingRow& row : preview.Rows) {
        out << RowText(row) << '\n';
    }
    out << preview.Count(THoldingChange::Matched) << " matched, " << preview.Count(THoldingChange::New) << " new, "
        << preview.Count(THoldingChange::NoLongerHeld) << " no longer held; total held " << HeldDollars(preview.Total)
        << '\n';
}

void WriteHoldingsPreviewJson(std::ostream& out, const THoldingsPreview& preview) {
    TJsonWriter json(out);
    json.BeginObject();
    // The key is written even when there is no date, with null as its value.
    json.Key("date");
    if (preview.Date.empty()) {
        json.Null();
    } else {
        json.String(preview.Date);
    }
    json.Integer("matched", preview.Count(THoldingChange::Matched));
    json.Integer("new", preview.Count(THoldingChange::New));
    json.Integer("noLongerHeld", preview.Count(THoldingChange::NoLongerHeld));
    json.Integer("total", preview.Total);
    json.Key("funds");
    json.BeginArray();
    for (const THoldingRow& row : preview.Rows) {
        json.BeginObject();
        json.String("change", ChangeName(row.Change));
        json.String("name", row.Fund);
        json.Key("identifier");
        if (row.Identifier.empty()) {
            json.Null();
        } else {
            json.String(row.Identifier);
        }
        // matchedBy is left out of other rows altogether, whereas a new row keeps its split key
        // and gets null when the split is unknown.
        if (row.Change == THoldingChange::Matched) {
            json.String("matchedBy", row.ByIdentifier ? "identifier" : "name");
        }
        json.Integer("heldBefore", row.HeldBefore);
        json.Integer("heldAfter", row.HeldAfter);
        if (row.Change == THoldingChange::New) {
            json.Key("split");
            if (row.Split) {
                json.BeginObject();
                json.Number("stocks", row.Split->Stocks);
                json.Number("bonds", row.Split->Bonds);
                json.Number("cash", row.Split->Cash);
                json.End();
            } else {
                json.Null();
            }
        }
        json.End();
    }
    // The first End closes the funds array, the second the outer object.
    json.End();
    json.End();
}
