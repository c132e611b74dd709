#pragma once
// Filling a pie series of Qt Charts from the slices of an analysis. A Qt slice has one label for
// both its mark and its legend entry, so the legend entries are relabelled with the fund names.
#include <vector>

#include "ResultTexts.h"

class QChart;
class QPieSeries;

// Removes every slice of series (which must belong to chart) and adds one per entry of slices, in
// their order; each slice shows its Mark, its legend entry its Label.
void FillPieSeries(QChart& chart, QPieSeries& series, const std::vector<TPieSlice>& slices);
