// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window shows, worked out without widgets.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "portfolio/AssetInfo.h"

// The money total: "$" and the whole number with the locale's thousands separator ("$,0;$-,0").
std::string InvestedTotalText(std::int64_t total, std::string_view thousandsSeparator);

// The allocation total: the goal's total as a whole number and "%".
std::string AllocationTotalText(const TAssetInfo& goal);

// A fund's return in the fund list ("0.0%;-0.0%": 7.5 gives 7.5%).
std::string FundReturnText(double fundReturn);

// "Kestova! Mutual Funds v1.2", and for a path " - " and its file name up to the first ".".
std::string MainCaption(std::string_view path);

// After deleting the fund at listIndex of the fund list, the list of rowCount rows selects the row
// at that index, else the first row; -1 for none.
int RowAfterDelete(int listIndex, int rowCount);

// A fund's holding in the fund list's Held column: as InvestedTotalText, empty for nothing held.
std::string FundHeldText(std::int32_t held, std::string_view thousandsSeparator);

// The cap on the average risk as its field shows it: "3.5", empty when it is off.
std::string AverageRiskText(int tenths);

// The tenths of a score that the field's text stands for: 0 for an empty text, and for a score
// from 1 to 7 with at most one decimal ("3", "3.", "3.5"); none for any other text, which the
// field does not take.
std::optional<int> AverageRiskTenths(std::string_view text);
