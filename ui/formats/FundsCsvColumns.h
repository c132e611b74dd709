// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of a fund table (FundsCsv.h), in the order show --csv writes them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class TFundColumn { Name, Return, Stocks, Bonds, Cash, Minimum, Selected };
inline constexpr std::size_t FundColumnCount = 7;

// "name", "return", ...: the column's name in a header, in lower case.
std::string_view FundColumnName(TFundColumn column);

// The column of a name already in lower case and without blanks around it, or none.
std::optional<TFundColumn> FundColumnNamed(std::string_view name);

// Whether a table must have the column: all but minimum and selected.
bool FundColumnRequired(TFundColumn column);

// "name, return, stocks, bonds, cash, minimum, selected".
std::string FundColumnList();
