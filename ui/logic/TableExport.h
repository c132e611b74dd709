// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving a table that the program exports (the fund list, the results) for a spreadsheet, under the
// path the user chose in the save dialog.
#include <string>
#include <string_view>

#include "portfolio/Messages.h"

inline constexpr std::string_view TableSuffix = ".csv";

// Saves table at chosenPath, ".csv" added to a name without an extension, after asking before an
// existing file is replaced. The save is the one every file of the program gets (ReplaceFile): the
// old file stays as it was on any failure, and a box names the file and says why. True when the
// table is at the path.
bool SaveTableFile(const std::string& chosenPath, std::string_view table, IMessages& messages);
