// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/PortfolioJson.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/FieldProblems.h"
#include "logic/IncomingFunds.h"

namespace {

// One JSON object being read, with the path that names its members in messages.
class TObjectReader {
public:
    TObjectReader(const TJson& value, std::string path, std::initializer_list<std::string_view> members)
        : value_(value), path_(std::move(path)) {
        if (!value_.is_object()) {
            throw EPortfolioJsonError(Name(), "must be an object");
        }
        for (const auto& [key, member] : value_.items()) {
            bool known = false;
            for (std::string_view expected : members) {
                known = known || key == expected;
            }
            if (!known) {
                throw EPortfolioJsonError(MemberPath(key), "is not a field of this record");
            }
        }
        for (std::string_view expected : members) {
            if (!value_.contains(expected)) {
                throw EPortfolioJsonError(MemberPath(std::string(expected)), "is missing");
            }
        }
    }

    const TJson& Member(std::string_view key) const { return value_.at(key); }
    std::string MemberPath(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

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

    std::int32_t WholeNumber(std::string_view key, TField field) const {
        const TJson& member = Member(key);
        const std::string path = MemberPath(std::string(key));
        if (!member.is_number_integer()) {
            throw EPortfolioJsonError(path, "must be a whole number");
        }
        const bool fitsSigned = !member.is_number_unsigned() || member.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
        if (!fitsSigned || !FieldHolds(field, member.get<std::int64_t>())) {
            throw EPortfolioJsonError(path, OutsideRangeText(field));
        }
        return std::int32_t(member.get<std::int64_t>());
    }

    bool Boolean(std::string_view key) const {
        const TJson& member = Member(key);
        if (!member.is_boolean()) {
            throw EPortfolioJsonError(MemberPath(std::string(key)), "must be true or false");
        }
        return member.get<bool>();
    }

    std::string ShortText(std::string_view key) const {
        const TJson& member = Member(key);
        const std::string path = MemberPath(std::string(key));
        if (!member.is_string()) {
            throw EPortfolioJsonError(path, "must be a text");
        }
        const std::string& text = member.get_ref<const std::string&>();
        if (const auto problem = ShortTextProblem(text)) {
            throw EPortfolioJsonError(path, *problem);
        }
        return text;
    }

    std::string Name() const { return path_.empty() ? "the document" : path_; }

private:
    const TJson& value_;
    std::string path_;
};

// The goal (field GoalShare) or a fund's split (FundShare).
void AllocationFromJson(const TJson& value, const std::string& path, TField share, TAssetInfo& allocation) {
    TObjectReader reader(value, path, {"name", "stocks", "bonds", "cash"});
    allocation.Name = reader.ShortText("name");
    allocation.Stocks = Extended(reader.Number("stocks", share));
    allocation.Bonds = Extended(reader.Number("bonds", share));
    allocation.Cash = Extended(reader.Number("cash", share));
}

void FundFromJson(const TJson& value, const std::string& path, TFundInfo& fund) {
    TObjectReader reader(value, path, {"name", "return", "selected", "hasMinimum", "minimum", "allocation"});
    fund.Name = reader.ShortText("name");
    fund.Return = reader.Number("return", TField::FundReturn);
    fund.Selected = reader.Boolean("selected");
    fund.HasMinimum = reader.Boolean("hasMinimum");
    fund.Minimum = Extended(reader.Number("minimum", TField::FundMinimum));
    AllocationFromJson(reader.Member("allocation"), reader.MemberPath("allocation"), TField::FundShare,
                       fund.Allocation);
}

// Where the parser is in the document, for naming the member whose value it cannot read.
class TJsonPosition {
public:
    bool Follow(TJson::parse_event_t event, const TJson& parsed) {
        using Event = TJson::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            levels_.push_back({event == Event::array_start, {}, 0});
            break;
        case Event::key:
            levels_.back().Key = parsed.get<std::string>();
            break;
        case Event::object_end:
        case Event::array_end:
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
    struct TLevel {
        bool Array;
        std::string Key;
        std::size_t Index;
    };

    void ElementRead() {
        if (!levels_.empty() && levels_.back().Array) {
            ++levels_.back().Index;
        }
    }

    std::vector<TLevel> levels_;
};

} // namespace

TJson ParsePortfolioJson(const std::string& text) {
    TJsonPosition position;
    try {
        return TJson::parse(text, [&position](int, TJson::parse_event_t event, TJson& parsed) {
            return position.Follow(event, parsed);
        });
    } catch (const TJson::out_of_range&) { // a number beyond the range of a double
        throw EPortfolioJsonError(position.Path(), "is a number too large to hold");
    }
}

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
        writer.Key("allocation");
        WriteAssetInfoJson(writer, fund.Allocation);
        writer.End();
    }
    writer.End();
    writer.End();
}

void PortfolioFromJson(const TJson& document, TPortfolioInfo& portfolio) {
    TObjectReader reader(document, "", {"invested", "toInvest", "goal", "funds"});
    portfolio.Invested = reader.WholeNumber("invested", TField::Invested);
    portfolio.ToInvest = reader.WholeNumber("toInvest", TField::ToInvest);
    AllocationFromJson(reader.Member("goal"), "goal", TField::GoalShare, portfolio.Goal);
    const TJson& funds = reader.Member("funds");
    if (!funds.is_array()) {
        throw EPortfolioJsonError("funds", "must be a list");
    }
    if (funds.size() > std::size_t(MaxAnalysedFunds)) {
        throw EPortfolioJsonError("funds", "must hold " + MostFundsText());
    }
    auto fundPath = [](int fund) { return "funds[" + std::to_string(fund) + "]"; };
    portfolio.Funds.Resize(0);
    for (std::size_t i = 0; i < funds.size(); ++i) {
        FundFromJson(funds[i], fundPath(int(i)), portfolio.Funds.Add());
    }
    const TIncomingPlaces places{
        .Name = [&fundPath](int fund) { return fundPath(fund) + ".name"; },
        .Split = [&fundPath](int fund) { return fundPath(fund) + ".allocation"; },
        .Fund = [&fundPath](int fund) { return "in " + fundPath(fund); },
    };
    if (const std::optional<TIncomingFault> fault = CheckIncomingFunds(portfolio.Funds, TFundInfoList(), places)) {
        throw EPortfolioJsonError(fault->Place, fault->Problem);
    }
}
