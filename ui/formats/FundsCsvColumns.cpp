// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/FundsCsvColumns.h"

#include <array>

#include "logic/AsciiCase.h"

namespace {

// Maps the columns of a fund table to their names and back, with the enumerator's number as the
// index into one array, so the array and TFundColumn must keep the same order.
constexpr std::array<std::string_view, FundColumnCount> Names = {
    "name", "return", "stocks", "bonds", "cash", "minimum", "selected", "held", "riskScore", "identifier"};

} // namespace

std::string_view FundColumnName(TFundColumn column) { return Names[std::size_t(column)]; }

std::optional<TFundColumn> FundColumnNamed(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (AsciiLowerCase(Names[i]) == name) {
            return TFundColumn(i);
        }
    }
    return std::nullopt;
}

// Rests on the order of the enum: the five needed columns stand before Minimum, so Cash (4) gives
// true and Minimum (5) false.
bool FundColumnRequired(TFundColumn column) { return column < TFundColumn::Minimum; }

bool FundColumnIsPlanData(TFundColumn column) { return column >= TFundColumn::Held; }

std::string FundColumnList() {
    std::string list;
    for (std::string_view name : Names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}
