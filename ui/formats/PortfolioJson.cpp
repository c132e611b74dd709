// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/PortfolioJson.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/FieldProblems.h"
#include "logic/IncomingFunds.h"

namespace {

// One JSON object being read, with the path that names its members in messages.
class TObjectReader {
public:
    // members are required, optional ones may be left out; no other member is allowed.
    TObjectReader(const TJson& value, std::string path, std::initializer_list<std::string_view> members,
                  std::initializer_list<std::string_view> optional = {})
        : value_(value), path_(std::move(path)) {
        // The kind of value is settled before the members are walked, because items() also goes
        // through an array, with its indexes as keys, and a list would then be reported as a
        // record with unknown fields.
        if (!value_.is_object()) {
            throw EPortfolioJsonError(Name(), "must be an object");
        }
        // Unknown members are looked for before missing ones, so a required member misspelt as
        // "stock" is reported under the name that stands in the document, not as a missing
        // "stocks".
        for (const auto& [key, member] : value_.items()) {
            bool known = false;
            for (std::initializer_list<std::string_view> names : {members, optional}) {
                for (std::string_view expected : names) {
                    known = known || key == expected;
                }
            }
            if (!known) {
                throw EPortfolioJsonError(MemberPath(key), "is not a field of this record");
            }
        }
        // After this loop the required members can be fetched with Member without asking Has
        // first.
        for (std::string_view expected : members) {
            if (!value_.contains(expected)) {
                throw EPortfolioJsonError(MemberPath(std::string(expected)), "is missing");
            }
        }
    }

    // at() throws the JSON library's own exception for an absent key, not EPortfolioJsonError, so
    // an optional member has to be asked for with Has before any of the reading methods is called
    // on it.
    const TJson& Member(std::string_view key) const { return value_.at(key); }
    bool Has(std::string_view key) const { return value_.contains(key); }
    // The root record has an empty path, so its members are named plainly ("invested"), while
    // deeper ones get a dot: "funds[1].allocation" and "cash" give "funds[1].allocation.cash".
    std::string MemberPath(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    // Accepts whole and fractional JSON numbers alike, then leaves the limits to RangeProblem for
    // the given field, whose text becomes the message.
    double Number(std::string_view key, TField field) const {
        const TJson& member = Member(key);
        if (!member.is_number()) {
            throw EPortfolioJsonError(MemberPath(std::string(key)), "must be a number");
        }
        const double value = member.get<double>();
        if (const auto problem = RangeProblem(value, field)) {
            throw EPortfolioJsonError(MemberPath(std::string(key)), *problem);
        }
        return value;
    }

    // The kind of the JSON number counts here, not only its value: 5.0 is stored as a
    // floating-point number and is refused, while 5 is accepted.
    std::int32_t WholeNumber(std::string_view key, TField field) const {
        const TJson& member = Member(key);
        const std::string path = MemberPath(std::string(key));
        if (!member.is_number_integer()) {
            throw EPortfolioJsonError(path, "must be a whole number");
        }
        // The parser stores non-negative whole numbers as unsigned 64-bit values. One above
        // INT64_MAX would turn negative in the conversion below (18446744073709551615 becomes -1)
        // and could pass the range check, so it is caught first, and the || keeps it from being
        // converted.
        const bool fitsSigned = !member.is_number_unsigned() || member.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
        if (!fitsSigned || !FieldHolds(field, member.get<std::int64_t>())) {
            throw EPortfolioJsonError(path, OutsideRangeText(field));
        }
        // The narrowing keeps the value only while the range of each field read this way fits in
        // 32 bits; a wider field would need another return type.
        return std::int32_t(member.get<std::int64_t>());
    }

    bool Boolean(std::string_view key) const {
        const TJson& member = Member(key);
        if (!member.is_boolean()) {
            throw EPortfolioJsonError(MemberPath(std::string(key)), "must be true or false");
        }
        return member.get<bool>();
    }

    // The reference points into the JSON document itself, so it is valid only as long as that
    // document lives unchanged; ShortText and Identifier return copies instead.
    const std::string& Text(std::string_view key) const {
        const TJson& member = Member(key);
        if (!member.is_string()) {
            throw EPortfolioJsonError(MemberPath(std::string(key)), "must be a text");
        }
        return member.get_ref<const std::string&>();
    }

    std::string ShortText(std::string_view key) const {
        const std::string& text = Text(key);
        if (const auto problem = ShortTextProblem(text)) {
            throw EPortfolioJsonError(MemberPath(std::string(key)), *problem);
        }
        return text;
    }

    // A score with at most one decimal, in tenths.
    int Tenths(std::string_view key, TField field) const {
        const double value = Number(key, field);
        const double tenths = std::round(value * 10.0);
        // An exact comparison works because dividing a whole number by 10.0 gives the same double
        // as parsing its decimal text. 7.3 rounds to 73 tenths and 73 / 10.0 is 7.3 again, so 73
        // is returned; 7.25 rounds to 73 too, but 7.3 differs from 7.25 and it is refused.
        if (tenths / 10.0 != value) {
            throw EPortfolioJsonError(MemberPath(std::string(key)), "must have at most one decimal");
        }
        return int(tenths);
    }

    std::string Identifier(std::string_view key) const {
        const std::string& text = Text(key);
        if (!IsIdentifier(text)) {
            throw EPortfolioJsonError(MemberPath(std::string(key)), IdentifierRuleText());
        }
        return text;
    }

    // One of the texts of choices, as its index.
    std::size_t Choice(std::string_view key, std::span<const std::string_view> choices) const {
        const TJson& member = Member(key);
        std::size_t index = 0;
        std::string words;
        for (std::string_view choice : choices) {
            // A member that is not a text matches no choice and so ends in the same message as an
            // unknown text. The kind is tested first because get_ref throws on a value of another
            // kind.
            if (member.is_string() && member.get_ref<const std::string&>() == choice) {
                return index;
            }
            // The list for the message grows during the search, so a failed search ends with all
            // choices, as in: must be "buy-only" or "sell-allowed".
            words += std::string(index == 0 ? "" : " or ") + "\"" + std::string(choice) + "\"";
            ++index;
        }
        throw EPortfolioJsonError(MemberPath(std::string(key)), "must be " + words);
    }

    std::string Name() const { return path_.empty() ? "the document" : path_; }

private:
    // Only a reference is kept, so the document must outlive the reader.
    const TJson& value_;
    std::string path_;
};

// The goal (field GoalShare) or a fund's split (FundShare).
void AllocationFromJson(const TJson& value, const std::string& path, TField share, TAssetInfo& allocation) {
    // Each share is checked on its own against the range of the field passed in; their sum is not
    // looked at here.
    TObjectReader reader(value, path, {"name", "stocks", "bonds", "cash"});
    allocation.Name = reader.ShortText("name");
    allocation.Stocks = Extended(reader.Number("stocks", share));
    allocation.Bonds = Extended(reader.Number("bonds", share));
    allocation.Cash = Extended(reader.Number("cash", share));
}

// Values go straight into fund as they are read, so a throw leaves it partly filled. An optional
// member that is left out keeps whatever fund held on entry.
void FundFromJson(const TJson& value, const std::string& path, TFundInfo& fund) {
    TObjectReader reader(value, path, {"name", "return", "selected", "hasMinimum", "minimum", "allocation"},
                         {"held", "riskScore", "identifier"});
    fund.Name = reader.ShortText("name");
    fund.Return = reader.Number("return", TField::FundReturn);
    fund.Selected = reader.Boolean("selected");
    fund.HasMinimum = reader.Boolean("hasMinimum");
    fund.Minimum = Extended(reader.Number("minimum", TField::FundMinimum));
    if (reader.Has("held")) {
        fund.Held = reader.WholeNumber("held", TField::FundHeld);
    }
    if (reader.Has("riskScore")) {
        fund.RiskScore = reader.WholeNumber("riskScore", TField::FundRiskScore);
    }
    if (reader.Has("identifier")) {
        fund.Identifier = reader.Identifier("identifier");
    }
    AllocationFromJson(reader.Member("allocation"), reader.MemberPath("allocation"), TField::FundShare,
                       fund.Allocation);
}

// Where the parser is in the document, for naming the member whose value it cannot read.
class TJsonPosition {
public:
    // Called by the parser after each event. The levels mirror the objects and arrays that are
    // open at that moment, the outermost first.
    bool Follow(TJson::parse_event_t event, const TJson& parsed) {
        using Event = TJson::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // A new level starts with no key and index 0, which already names the first element of
            // an array before it has been read.
            levels_.push_back({event == Event::array_start, {}, 0});
            break;
        case Event::key:
            levels_.back().Key = parsed.get<std::string>();
            break;
        case Event::object_end:
        case Event::array_end:
            // The level is closed before counting, because the object or array that just ended is
            // itself an element of the level around it: when funds[0] ends, the index of "funds"
            // moves to 1.
            levels_.pop_back();
            ElementRead();
            break;
        case Event::value:
            ElementRead();
            break;
        }
        return true; // keep everything
    }

    // "funds[1].allocation.cash"; "the document" at the top.
    std::string Path() const {
        std::string path;
        // With four open levels (key "funds", index 1, key "allocation", key "cash") the steps are
        // "funds", "funds[1]", "funds[1].allocation" and "funds[1].allocation.cash".
        for (const TLevel& level : levels_) {
            if (level.Array) {
                path += "[" + std::to_string(level.Index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + level.Key;
            }
        }
        return path.empty() ? "the document" : path;
    }

private:
    // Key has a meaning only for an object and Index only for an array; Array tells which one
    // applies.
    struct TLevel {
        bool Array;
        std::string Key;
        std::size_t Index;
    };

    // Inside an object there is nothing to count, since the next key event replaces Key. The list
    // of levels is empty once the outermost value has ended, or when the document is a single
    // plain value.
    void ElementRead() {
        if (!levels_.empty() && levels_.back().Array) {
            ++levels_.back().Index;
        }
    }

    std::vector<TLevel> levels_;
};

// The position of a text is the number of its TPlanMode value: writing indexes this array with the
// mode, and reading casts the found index back. The order must therefore follow the enumeration.
constexpr std::array<std::string_view, 2> PlanModeNames = {"buy-only", "sell-allowed"};

// The plan fields are written only away from their defaults, so a portfolio without plan data
// gives the document it always gave.
void WriteFundPlanJson(TJsonWriter& writer, const TFundInfo& fund) {
    // Each value tested here must be the one a fund has when the reader finds no such member;
    // otherwise a fund would come back changed after being written and read.
    if (fund.Held != 0) {
        writer.Integer("held", fund.Held);
    }
    if (fund.RiskScore != NoRiskScore) {
        writer.Integer("riskScore", fund.RiskScore);
    }
    if (!fund.Identifier.empty()) {
        writer.String("identifier", fund.Identifier.str());
    }
}

void WritePlanSettingsJson(TJsonWriter& writer, const TPortfolioInfo& portfolio) {
    if (portfolio.PlanMode != TPlanMode::BuyOnly) {
        writer.String("planMode", PlanModeNames.at(std::size_t(portfolio.PlanMode)));
    }
    if (portfolio.SmallestBuy != 0) {
        writer.Integer("smallestBuy", portfolio.SmallestBuy);
    }
    if (portfolio.MaxFundShare != 0) {
        writer.Integer("maxFundShare", portfolio.MaxFundShare);
    }
    if (portfolio.MaxAverageRisk != 0) {
        // The score is held in tenths, so 73 is written as 7.3, which Tenths reads back as exactly
        // 73.
        writer.Number("maxAverageRisk", portfolio.MaxAverageRisk / 10.0);
    }
}

// A setting missing from the document leaves the one in portfolio as it was, so portfolio has to
// arrive with its defaults if a missing member is to mean the default.
void PlanSettingsFromJson(const TObjectReader& reader, TPortfolioInfo& portfolio) {
    if (reader.Has("planMode")) {
        portfolio.PlanMode = TPlanMode(reader.Choice("planMode", PlanModeNames));
    }
    if (reader.Has("smallestBuy")) {
        portfolio.SmallestBuy = reader.WholeNumber("smallestBuy", TField::SmallestBuy);
    }
    if (reader.Has("maxFundShare")) {
        portfolio.MaxFundShare = reader.WholeNumber("maxFundShare", TField::MaxFundShare);
    }
    if (reader.Has("maxAverageRisk")) {
        portfolio.MaxAverageRisk = reader.Tenths("maxAverageRisk", TField::MaxAverageRisk);
    }
}

} // namespace

TJson ParsePortfolioJson(const std::string& text) {
    // Declared outside the try block so that the handler can still ask it for the path after
    // parsing has been abandoned.
    TJsonPosition position;
    try {
        // The value event comes only after a number has been read successfully. When one is too
        // large, the position has therefore not moved on and still names that very member.
        return TJson::parse(text, [&position](int, TJson::parse_event_t event, TJson& parsed) {
            return position.Follow(event, parsed);
        });
    } catch (const TJson::out_of_range&) { // a number beyond the range of a double
        throw EPortfolioJsonError(position.Path(), "is a number too large to hold");
    }
}

// Writes the object without a key; inside another object the caller has to write the key first, as
// WritePortfolioJson does for "goal" and "allocation".
void WriteAssetInfoJson(TJsonWriter& writer, const TAssetInfo& allocation) {
    writer.BeginObject();
    writer.String("name", allocation.Name.str());
    writer.Number("stocks", allocation.Stocks);
    writer.Number("bonds", allocation.Bonds);
    writer.Number("cash", allocation.Cash);
    writer.End();
}

void WritePortfolioJson(TJsonWriter& writer, const TPortfolioInfo& portfolio) {
    writer.BeginObject();
    writer.Integer("invested", portfolio.Invested);
    writer.Integer("toInvest", portfolio.ToInvest);
    writer.Key("goal");
    WriteAssetInfoJson(writer, portfolio.Goal);
    WritePlanSettingsJson(writer, portfolio);
    writer.Key("funds");
    writer.BeginArray();
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        writer.BeginObject();
        writer.String("name", fund.Name.str());
        writer.Number("return", fund.Return);
        writer.Boolean("selected", fund.Selected);
        writer.Boolean("hasMinimum", fund.HasMinimum);
        writer.Number("minimum", fund.Minimum);
        WriteFundPlanJson(writer, fund);
        writer.Key("allocation");
        WriteAssetInfoJson(writer, fund.Allocation);
        writer.End();
    }
    // The first End closes the list of funds, the second the document's object.
    writer.End();
    writer.End();
}

// Single values are checked while they are read, and rules that span several funds follow once the
// list is complete. A throw in between leaves portfolio partly overwritten, so its content counts
// only after a normal return.
void PortfolioFromJson(const TJson& document, TPortfolioInfo& portfolio) {
    TObjectReader reader(document, "", {"invested", "toInvest", "goal", "funds"},
                         {"planMode", "smallestBuy", "maxFundShare", "maxAverageRisk"});
    portfolio.Invested = reader.WholeNumber("invested", TField::Invested);
    portfolio.ToInvest = reader.WholeNumber("toInvest", TField::ToInvest);
    AllocationFromJson(reader.Member("goal"), "goal", TField::GoalShare, portfolio.Goal);
    PlanSettingsFromJson(reader, portfolio);
    const TJson& funds = reader.Member("funds");
    if (!funds.is_array()) {
        throw EPortfolioJsonError("funds", "must be a list");
    }
    // The length is checked before any fund is built, so an overlong list costs no further work.
    if (funds.size() > std::size_t(MaxAnalysedFunds)) {
        throw EPortfolioJsonError("funds", "must hold " + MostFundsText());
    }
    auto fundPath = [](int fund) { return "funds[" + std::to_string(fund) + "]"; };
    // Add extends the list, so funds that portfolio already had must go first or they would mix
    // with those of the document.
    portfolio.Funds.Resize(0);
    for (std::size_t i = 0; i < funds.size(); ++i) {
        FundFromJson(funds[i], fundPath(int(i)), portfolio.Funds.Add());
    }
    // These build the places with the same paths the field checks use, so a fault found across the
    // list is also reported as "funds[1].name" or "funds[1].allocation". They refer to the local
    // fundPath and must not outlive this call.
    const TIncomingPlaces places{
        .Name = [&fundPath](int fund) { return fundPath(fund) + ".name"; },
        .Split = [&fundPath](int fund) { return fundPath(fund) + ".allocation"; },
        .Fund = [&fundPath](int fund) { return "in " + fundPath(fund); },
    };
    if (const std::optional<TIncomingFault> fault = CheckIncomingFunds(portfolio.Funds, TFundInfoList(), places)) {
        throw EPortfolioJsonError(fault->Place, fault->Problem);
    }
    // With holdings the amount invested now is their sum, as the window shows it.
    if (portfolio.Funds.AnyHeld() && portfolio.Funds.HeldTotal() != portfolio.Invested) {
        // Holdings of 300 and 200 with 600 invested are refused with "must be 500"; where no fund
        // holds anything, the amount stands as given.
        throw EPortfolioJsonError(
            "invested", "must be " + std::to_string(portfolio.Funds.HeldTotal()) + ", the sum of what the funds hold");
    }
}
