// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/GoalView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "logic/FundEntry.h"
#include "portfolio/NumberFormat.h"

// Works out what the goal controls show from a stored goal and the presets, and converts between
// shares and whole-number fields. GoalViewAfterShowing is the centre: it copies the stored shares
// into the Custom preset, picks the button with GoalButtonFor, and fills the fields from that
// button's preset through WholeShare. It changes the presets it is given, so later lookups of
// Custom see the stored split.
std::string_view GoalButtonFor(std::string_view goalName) {
    auto found = std::find(GoalButtonNames.begin(), GoalButtonNames.end(), goalName);
    return found != GoalButtonNames.end() ? *found : GoalButtonNames.front();
}

std::string GoalButtonHint(const TGoalPreset& preset) {
    if (preset.Name == CustomGoalName) {
        return "Define your own allocation";
    }
    std::string hint;
    for (const auto& [share, asset] :
         {std::pair{preset.Stocks, "Stocks"}, std::pair{preset.Bonds, "Bonds"}, std::pair{preset.Cash, "Cash"}}) {
        if (share != 0) {
            hint += (hint.empty() ? "" : ", ") + std::to_string(share) + "% " + asset;
        }
    }
    return hint;
}

std::string GoalNamesText() {
    std::string names;
    for (std::size_t i = 0; i < GoalButtonNames.size(); ++i) {
        // For five names the separators are none, ", ", ", ", ", " and " or ", chosen by position
        // alone.
        names += i == 0 ? "" : i + 1 == GoalButtonNames.size() ? " or " : ", ";
        names += GoalButtonNames[i];
    }
    return names;
}

std::string ShareFieldText(Real6 share) { return FormatFloat("0;-0", share); }

std::int32_t WholeShare(Real6 share) {
    const Extended whole = roundl(FromReal6(share));
    // The range is tested before the cast because converting a floating-point value that does not
    // fit an integer is undefined.
    const bool fits = whole >= Extended(std::numeric_limits<std::int32_t>::min()) &&
                      whole <= Extended(std::numeric_limits<std::int32_t>::max());
    return fits ? std::int32_t(whole) : 0;
}

std::optional<std::int32_t> FieldInteger(std::string_view fieldText) {
    const std::string trimmed = TrimBlanks(fieldText);
    std::string_view text = trimmed;
    if (text.empty()) {
        return 0;
    }
    // from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partial read is refused: "12.5" stops at the "." and gives nullopt, as does a number
    // beyond 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool AllocationTotalIsError(const TAssetInfo& goal) { return FromReal6(goal.Total()) != 100.0L; }

TGoalView GoalViewAfterShowing(const TAssetInfo& storedGoal, TAssetInfoList& presets) {
    // This has to come before the lookup below: for a goal stored as Custom, that lookup returns
    // this same entry and must find the new shares in it.
    if (TAssetInfo* custom = presets.FindByName(CustomGoalName)) {
        custom->Stocks = storedGoal.Stocks;
        custom->Bonds = storedGoal.Bonds;
        custom->Cash = storedGoal.Cash;
    }
    TGoalView view;
    view.ButtonName = GoalButtonFor(storedGoal.Name.str());
    const TAssetInfo* entry = presets.FindByName(view.ButtonName);
    if (entry == nullptr) {
        return view; // the window reports the missing preset and leaves the fields as they were
    }
    view.Stocks = WholeShare(entry->Stocks);
    view.Bonds = WholeShare(entry->Bonds);
    view.Cash = WholeShare(entry->Cash);
    // The flag is judged on the unrounded shares. A split of 33.5, 33.5 and 33 shows as 34, 34 and
    // 33, which add up to 101, yet is no error because the record totals 100.
    view.AllocationError = AllocationTotalIsError(*entry);
    return view;
}
