#pragma once
// The report's pie chart: black-and-white hatched slices, marks joined by short lines, a framed
// legend of the fund names at the left.
#include <vector>

#include "logic/ResultTexts.h"

class QPainter;
class QRectF;

// Draws the chart into target, a rectangle in the painter's device coordinates.
void DrawReportChart(QPainter& painter, const QRectF& target, const std::vector<TPieSlice>& slices);
