/*
 * Refills a pie series and then relabels its legend, matching slices to legend markers by
 * position.
 */
#include "PieChart.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>

void FillPieSeries(QChart& chart, QPieSeries& series, const std::vector<TPieSlice>& slices) {
    series.clear();
    for (const TPieSlice& entry : slices) {
        QPieSlice* slice = series.append(QString::fromStdString(entry.Mark), double(entry.Value));
        slice->setLabelVisible(true);
    }
    // Read after the appends, as the markers belong to the new slices; setting a marker's label
    // leaves the slice's own alone.
    const QList<QLegendMarker*> markers = chart.legend()->markers(&series);
    for (qsizetype i = 0; i < markers.size() && i < qsizetype(slices.size()); ++i) {
        markers[i]->setLabel(QString::fromStdString(slices[std::size_t(i)].Label));
    }
}
