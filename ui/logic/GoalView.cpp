// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/GoalView.h"

#include <algorithm>
#include <charconv>

#include "portfolio/NumberFormat.h"

std::string_view GoalButtonFor(std::string_view goalName) {
    auto found = std::find(GoalButtonNames.begin(), GoalButtonNames.end(), goalName);
    return found != GoalButtonNames.end() ? *found : GoalButtonNames.front();
}

std::string ShareFieldText(Real6 share) { return FormatFloat("0;-0", share); }

std::optional<std::int32_t> FieldInteger(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return 0;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool AllocationTotalIsError(const TAssetInfo& goal) { return FromReal6(goal.Total()) != 100.0L; }

TGoalView GoalViewAfterShowing(const TAssetInfo& storedGoal, TAssetInfoList& presets) {
    if (TAssetInfo* custom = presets.FindByName("Custom")) {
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
    auto shown = [](Real6 share) { return FieldInteger(ShareFieldText(share)).value_or(0); };
    view.Stocks = shown(entry->Stocks);
    view.Bonds = shown(entry->Bonds);
    view.Cash = shown(entry->Cash);
    view.AllocationError = AllocationTotalIsError(*entry);
    return view;
}
