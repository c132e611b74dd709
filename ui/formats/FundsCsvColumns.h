// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of a fund table (FundsCsv.h), in the order show --csv writes them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class TFundColumn { Name, Return, Stocks, Bonds, Cash, Minimum, Selected, Held, RiskScore, Identifier };
inline constexpr std::size_t FundColumnCount = 10;

// "name", "return", ..., "riskScore": the column's name as show --csv writes it.
std::string_view FundColumnName(TFundColumn column);

// The column of a name already in lower case and without blanks around it, or none: a header's
// names are found in any letter case.
std::optional<TFundColumn> FundColumnNamed(std::string_view name);

// Whether a table must have the column: name, return, stocks, bonds and cash.
bool FundColumnRequired(TFundColumn column);

// Whether the column holds plan data: held, riskScore and identifier, which show --csv writes only
// when a fund has a value in it.
bool FundColumnIsPlanData(TFundColumn column);

// "name, return, stocks, bonds, cash, minimum, selected, held, riskScore, identifier".
std::string FundColumnList();
