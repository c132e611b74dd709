#pragma once
// The pie charts of the results window and the report, on Qt Charts. Qt's own legend takes room
// from the pie and Qt's own marks are cut short, share and all, where they meet the chart's edge,
// so the legend and the marks are items the program lays over the chart.
#include <functional>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include "logic/ResultTexts.h"

class QChart;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QPieSeries;
class QPieSlice;

// How a slice looks, given its index and the number of slices.
using TPieSliceStyle = std::function<void(QPieSlice& slice, qsizetype index, qsizetype count)>;

// Adds series, still empty, to chart, kept out of the chart's own legend, which these charts hide: that legend
// gathers a marker per slice into one group and measures the whole group again for each marker it
// adds or removes, which took seconds for thousands of slices.
void AddPieSeries(QChart& chart, QPieSeries& series);

// Removes every slice of series and adds one per entry of slices, in their order, each styled
// before it joins the series.
void FillPieSeries(QPieSeries& series, const std::vector<TPieSlice>& slices, const TPieSliceStyle& style);

// Colours a slice by its place from a palette of clearly distinct colours that colour-blind
// readers can tell apart too; neighbours never share a colour.
void ColourPieSlice(QPieSlice& slice, qsizetype index, qsizetype count);
QColor PieColour(int index);

// The distance of the series' pie centre from the chart's top left corner, and its radius, once
// the chart is laid out.
QPointF PieCentre(const QChart& chart, const QPieSeries& series);
double PieRadius(const QChart& chart, const QPieSeries& series);

// One line per slice: its fill and its label, on a white ground with a shadow. The frame holds
// every line; lines below the chart's bottom edge are left out.
class TPieLegend {
public:
    TPieLegend(QChart& chart, bool framed);
    // Replaces the lines by one per slice of series, labelled with the slices' Label.
    void Fill(const QPieSeries& series, const std::vector<TPieSlice>& slices, QPointF topLeft);
    // The right edge of the legend and its shadow.
    double Right() const;
    // The legend with its shadow (empty without slices).
    QRectF Bounds() const;

private:
    const QChart& chart_;
    QGraphicsRectItem* shadow_;
    QGraphicsRectItem* box_;
};

// Where the marks may stand and how they hang on their slices.
struct TMarkRoom {
    QRectF Inside;         // every mark lies within
    QRectF KeepClear;      // and off this (the legend)
    double LineLength = 0; // of the line from the slice to its mark; 0 draws none
};

// Each slice's mark beside the pie at the middle of the slice, growing away from the pie. Marks
// stand inside the room, off the legend and off each other; a mark too long for its place
// shortens the fund's name, never the share.
class TPieMarks {
public:
    // The marks are items of chart, which deletes them with itself.
    explicit TPieMarks(QChart& chart) : chart_(chart) {}
    TPieMarks(const TPieMarks&) = delete;
    TPieMarks& operator=(const TPieMarks&) = delete;

    void Fill(const QPieSeries& series, const std::vector<TPieSlice>& slices, const TMarkRoom& room);

    // The marks as drawn, in slice order, in the chart's coordinates.
    QStringList Texts() const;
    std::vector<QRectF> Boxes() const;

private:
    void Clear();

    QChart& chart_;
    std::vector<QGraphicsSimpleTextItem*> marks_;
    std::vector<QGraphicsLineItem*> lines_;
};
