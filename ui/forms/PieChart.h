#pragma once
// The pie charts of the results window and the report, on Qt Charts. Qt's own legend takes room
// from the pie and its marks always hang on a line, so the legend, and the marks where no line is
// wanted, are items the program lays over the chart.
#include <vector>

#include <QPointF>
#include <QStringList>

#include "logic/ResultTexts.h"

class QChart;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QPieSeries;

// Removes every slice of series and adds one per entry of slices, in their order.
void FillPieSeries(QPieSeries& series, const std::vector<TPieSlice>& slices);

// The distance of the series' pie centre from the chart's top left corner, and its radius, once
// the chart is laid out.
QPointF PieCentre(const QChart& chart, const QPieSeries& series);
double PieRadius(const QChart& chart, const QPieSeries& series);

// One line per slice: its fill and its label, on a white ground with a shadow.
class TPieLegend {
public:
    TPieLegend(QChart& chart, bool framed);
    // Replaces the lines by one per slice of series, labelled with the slices' Label.
    void Fill(const QPieSeries& series, const std::vector<TPieSlice>& slices, QPointF topLeft);
    // The right edge of the legend and its shadow.
    double Right() const;

private:
    QGraphicsRectItem* shadow_;
    QGraphicsRectItem* box_;
};

// Each slice's Mark just outside the pie, at the middle of the slice, without a line.
class TPieMarks {
public:
    explicit TPieMarks(QChart& chart) : chart_(chart) {}
    void Fill(const QPieSeries& series, const std::vector<TPieSlice>& slices);

private:
    QChart& chart_;
    std::vector<QGraphicsSimpleTextItem*> marks_;
};
