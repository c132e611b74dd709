// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/MainTexts.h"

#include "logic/FileNames.h"
#include "logic/GoalView.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/NumberFormat.h"

// Turns the main window's figures into the strings it shows, each function working from its
// arguments alone. AverageRiskText and AverageRiskTenths are a pair: both count in tenths of a
// score, and 0 and the empty text stand for each other.
std::string InvestedTotalText(std::int64_t total, std::string_view thousandsSeparator) {
    return FormatFloat("$,0;$-,0", static_cast<Extended>(total), thousandsSeparator);
}

std::string AllocationTotalText(const TAssetInfo& goal) { return ShareFieldText(goal.Total()) + "%"; }

std::string FundReturnText(double fundReturn) { return FormatFloat("0.0%;-0.0%", static_cast<Extended>(fundReturn)); }

std::string MainCaption(std::string_view path) {
    std::string caption = std::string(ProgramTitle) + " v" + ProgramVersion;
    if (path.empty()) {
        return caption;
    }
    caption += " - ";
    const std::string_view fileName = FileNamePart(path);
    // The first dot counts, not the last: "plan.old.txt" adds "plan".
    const std::size_t dot = fileName.find('.');
    if (dot != std::string_view::npos) {
        caption += fileName.substr(0, dot);
    }
    return caption;
}

// rowCount is the count after the deletion. With 3 rows left, index 1 stays 1, now the row that
// followed the deleted one, while index 3 is past the end and gives 0.
int RowAfterDelete(int listIndex, int rowCount) {
    if (listIndex >= 0 && listIndex < rowCount) {
        return listIndex;
    }
    return rowCount > 0 ? 0 : -1;
}

std::string FundHeldText(std::int32_t held, std::string_view thousandsSeparator) {
    return held == 0 ? std::string() : InvestedTotalText(held, thousandsSeparator);
}

std::string AverageRiskText(int tenths) {
    return tenths == 0 ? std::string() : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::optional<int> AverageRiskTenths(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The size tests come before each index, so no character past the end is read.
    const bool shaped =
        digit(text[0]) &&
        (text.size() == 1 || (text[1] == '.' && (text.size() == 2 || (text.size() == 3 && digit(text[2])))));
    if (!shaped) {
        return std::nullopt;
    }
    // "3.5" gives 30 + 5 = 35; "3" and "3." both give 30.
    const int tenths = 10 * (text[0] - '0') + (text.size() == 3 ? text[2] - '0' : 0);
    // The shape alone lets through 0.0 to 9.9, so the range is checked apart.
    if (!MaxAverageRiskRange.Holds(tenths)) {
        return std::nullopt;
    }
    return tenths;
}
