// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Allocation records (a named stocks/bonds/cash split in percent) and the goal presets.
#include <array>
#include <string_view>

#include "portfolio/FieldRanges.h"
#include "portfolio/OwnedList.h"
#include "portfolio/Real6.h"
#include "portfolio/ShortText.h"

class TByteWriter;
class TByteReader;

class TAssetInfo {
public:
    TShortText<LongestName> Name;
    Real6 Stocks;
    Real6 Bonds;
    Real6 Cash;

    TAssetInfo() { SetDefaults(); }
    // "Growth" with the split 34/33/33.
    void SetDefaults();
    // Stocks + Bonds + Cash, the sum rounded to Real6.
    Real6 Total() const;
    void Assign(const TAssetInfo& source);

    // The 49-byte allocation record of the portfolio file.
    void WriteToStream(TByteWriter& stream) const;
    void ReadFromStream(TByteReader& stream);
};

// The goal presets and other allocation lists.
class TAssetInfoList : public TOwnedList<TAssetInfo> {};

// A goal preset: its name, which is also the caption of its button in the main window, and its
// split in whole percent.
struct TGoalPreset {
    std::string_view Name;
    int Stocks;
    int Bonds;
    int Cash;
};

// The preset that holds the user's own split; 34/33/33 is where it starts.
inline constexpr std::string_view CustomGoalName = "Custom";

// The goal presets, in the order of the main window's buttons.
inline constexpr std::array<TGoalPreset, 5> GoalPresets = {{
    {"Growth", 80, 20, 0},
    {"Moderate Growth", 60, 40, 0},
    {"Conservative Growth", 40, 40, 20},
    {"Income", 20, 60, 20},
    {CustomGoalName, 34, 33, 33},
}};

// The list of GoalPresets, each preset a record of its own.
TAssetInfoList CreateGoalPresets();
