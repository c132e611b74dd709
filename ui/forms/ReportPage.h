// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the report's one page: title band, detail band and page footer, every place in
// millimetres from the top left corner of its band, the band's left edge on the left margin.
#include "logic/ReportContent.h"

class QPainter;

// The heading of the page footer's frame, the maker's notice.
inline constexpr const char* ReportNoticeHeading = " Important Notice ";

// painter draws on a page whose margins are already applied: (0, 0) is the top left corner of
// the printable area, 190.5 × 254.0 mm of US Letter paper.
void DrawReportPage(QPainter& painter, const TReportContent& content);
