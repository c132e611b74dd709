// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the goal controls of the main window show for a goal. The window and the command line both
// use these, so an analysis of a file sees exactly the goal the window would after opening it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "portfolio/AssetInfo.h"
#include "portfolio/Real6.h"

// The captions of the five goal buttons, in the window's order: the names of the presets.
inline constexpr std::array<std::string_view, GoalPresets.size()> GoalButtonNames = [] {
    std::array<std::string_view, GoalPresets.size()> names{};
    for (std::size_t i = 0; i < GoalPresets.size(); ++i) {
        names[i] = GoalPresets[i].Name;
    }
    return names;
}();

// The hint of a goal's button: its preset's split ("40% Stocks, 40% Bonds, 20% Cash", shares of 0
// left out), or for Custom "Define your own allocation".
std::string GoalButtonHint(const TGoalPreset& preset);

// "Growth, Moderate Growth, Conservative Growth, Income or Custom".
std::string GoalNamesText();

// The button a stored goal name chooses: the one of that caption (exact, case-sensitive), Growth for
// any other name.
std::string_view GoalButtonFor(std::string_view goalName);

// A share as text: the nearest whole number ("0;-0"), as the allocation total shows it.
std::string ShareFieldText(Real6 share);

// The whole number a goal share is entered as in the window's percentage fields: the share rounded
// to the nearest whole number, halves away from zero; 0 for a share beyond any 32-bit number.
std::int32_t WholeShare(Real6 share);

// The value of a whole-number field: an empty text (blanks removed, TrimBlanks) counts 0; nullopt
// when the text is not a whole number.
std::optional<std::int32_t> FieldInteger(std::string_view text);

// The allocation total is flagged when the record's total is not exactly 100.
bool AllocationTotalIsError(const TAssetInfo& goal);

struct TGoalView {
    std::string ButtonName;
    std::int32_t Stocks = 0; // the whole numbers in the three percentage fields
    std::int32_t Bonds = 0;
    std::int32_t Cash = 0;
    bool AllocationError = false;
};

// The goal controls right after a portfolio with this goal is shown: its shares become the Custom
// entry of presets, the button follows the name, the fields show the chosen entry's shares as
// whole numbers (WholeShare). The window shows this view, and the command line analyses it, both
// from the portfolio's goal.
TGoalView GoalViewAfterShowing(const TAssetInfo& storedGoal, TAssetInfoList& presets);
