// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's pie chart: black-and-white hatched slices, marks joined by short lines, a framed
// legend of the fund names at the left.
#include <vector>

#include <QRectF>
#include <QStringList>

#include "logic/ResultTexts.h"

class QPainter;

// Where the chart put its legend and its marks, in the painter's device coordinates.
struct TReportChartLayout {
    QRectF Legend;
    QStringList Marks;
    std::vector<QRectF> MarkBoxes;
};

// Draws the chart into target, a rectangle in the painter's device coordinates.
TReportChartLayout DrawReportChart(QPainter& painter, const QRectF& target, const std::vector<TPieSlice>& slices);
