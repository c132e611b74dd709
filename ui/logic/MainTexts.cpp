// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/MainTexts.h"

#include "logic/FileNames.h"
#include "logic/GoalView.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/NumberFormat.h"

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
    const std::size_t dot = fileName.find('.');
    if (dot != std::string_view::npos) {
        caption += fileName.substr(0, dot);
    }
    return caption;
}

int RowAfterDelete(int listIndex, int rowCount) {
    if (listIndex >= 0 && listIndex < rowCount) {
        return listIndex;
    }
    return rowCount > 0 ? 0 : -1;
}
