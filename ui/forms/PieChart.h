// SPDX-License-Identifier: GPL-3.0-or-later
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

// Which entries the legend names: the largest first (of equal ones the earlier), as many as it
// has lines for and as the chart has styles (colours, patterns) that tell them apart. The others
// share the one style left and the legend's last line, "and N more".
struct TLegendChoice {
    std::vector<std::size_t> Named; // entries, largest first
    std::vector<int> Rank;          // for each entry, its place among Named; -1 for the others
    std::size_t Others() const { return Rank.size() - Named.size(); }
};
// lines: what the legend has room for; styles: how many slice styles the chart tells apart.
TLegendChoice ChooseLegendEntries(const std::vector<TPieSlice>& slices, std::size_t lines, std::size_t styles);

// How a slice looks, given its entry's rank in the legend (-1 for the entries it does not name).
using TPieSliceStyle = std::function<void(QPieSlice& slice, int rank)>;

// Adds series, still empty, to chart, kept out of the chart's own legend, which these charts hide: that legend
// gathers a marker per slice into one group and measures the whole group again for each marker it
// adds or removes, which grows with the square of the slices.
void AddPieSeries(QChart& chart, QPieSeries& series);

// Which entries of the slices each slice of a series draws: one entry, or a run of neighbours each
// too thin to see at the pie's size, drawn together as one outlined slice so that the pie's cost
// does not grow with slices no one can see.
class TDrawnSlices {
public:
    TDrawnSlices() = default;
    // firsts: the first entry of each drawn slice, rising from 0; entries: how many there are.
    TDrawnSlices(std::vector<std::size_t> firsts, std::size_t entries);

    std::size_t Count() const { return firsts_.size(); }
    // The drawn slice that holds entry.
    std::size_t DrawnOf(std::size_t entry) const;
    // The one entry that drawn slice draws, or entries' count for a run of several.
    std::size_t OnlyEntry(std::size_t drawn) const;

private:
    std::vector<std::size_t> firsts_;
    std::size_t entries_ = 0;
};

// Removes every slice of series and adds one per entry of slices, in their order, each styled by
// its rank in the legend's choice. When there are more entries than pixels round the pie's rim
// (radius in the chart's pixels), every run of neighbours whose arcs are each under a pixel is
// drawn as one slice, in the others' style; a radius of 0 draws every entry.
TDrawnSlices FillPieSeries(QPieSeries& series, const std::vector<TPieSlice>& slices, const TLegendChoice& choice,
                           const TPieSliceStyle& style, double radius = 0);

// Colours a slice by its rank from a palette of clearly distinct colours that colour-blind readers
// can tell apart too; the entries the legend does not name share the palette's last colour, grey.
void ColourPieSlice(QPieSlice& slice, int rank);
QColor PieColour(int rank);
// How many colours tell the named entries and the others apart.
inline constexpr std::size_t PieColourCount = 10;

// The distance of the series' pie centre from the chart's top left corner, and its radius, once
// the chart is laid out.
QPointF PieCentre(const QChart& chart, const QPieSeries& series);
double PieRadius(const QChart& chart, const QPieSeries& series);

// One line per named entry, largest first: its fill and its label, on a white ground with a
// shadow, down to the chart's bottom edge; a last line in the others' fill says how many more
// funds there are.
class TPieLegend {
public:
    TPieLegend(QChart& chart, bool framed);
    // How many lines the legend has room for below topLeft.
    std::size_t Lines(QPointF topLeft) const;
    // Replaces the lines by one per entry that choice names, labelled with its Label, in the fill of
    // the slice of series that draws it, and the line of the others.
    void Fill(const QPieSeries& series, const TDrawnSlices& drawn, const std::vector<TPieSlice>& slices,
              const TLegendChoice& choice, QPointF topLeft);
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
// shortens the fund's name, never the share. Without lines, each mark stands within a line's
// height of its slice, and where marks would meet the widest slices keep theirs. With lines, marks
// move apart along their side of the pie; where a side has no room for the marks of all its
// slices, the widest slices keep theirs. A mark that would still meet another is left out, as is
// the mark of a run of thin slices drawn together. The list of funds holds every share.
class TPieMarks {
public:
    // The marks are items of chart, which deletes them with itself.
    explicit TPieMarks(QChart& chart) : chart_(chart) {}
    TPieMarks(const TPieMarks&) = delete;
    TPieMarks& operator=(const TPieMarks&) = delete;

    void Fill(const QPieSeries& series, const TDrawnSlices& drawn, const std::vector<TPieSlice>& slices,
              const TMarkRoom& room);

    // The marks as drawn, in slice order, in the chart's coordinates, and the entry of each.
    QStringList Texts() const;
    std::vector<QRectF> Boxes() const;
    const std::vector<std::size_t>& Entries() const { return entries_; }

private:
    void Clear();

    QChart& chart_;
    std::vector<QGraphicsSimpleTextItem*> marks_;
    std::vector<QGraphicsLineItem*> lines_;
    std::vector<std::size_t> entries_;
};
