// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/PieChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>

#include "platform/FormStyle.h"

namespace {
constexpr double ShadowOffset = 2.0;
constexpr double Padding = 5.0;
constexpr double SwatchWidth = 14.0;
constexpr double SwatchHeight = 10.0;
constexpr double SwatchGap = 5.0;
// The room between a mark and the pie, the legend or its line.
constexpr double MarkGap = 4.0;
constexpr double LineGap = 2.0;

// Tableau 10: ten colours that stay distinct for most colour-blind readers and in grey.
constexpr std::array<QRgb, 10> Palette = {0x4E79A7, 0xF28E2B, 0xE15759, 0x76B7B2, 0x59A14F,
                                          0xEDC948, 0xB07AA1, 0xFF9DA7, 0x9C755F, 0xBAB0AC};

// One mark while it is placed: its slice, its side of the pie and the height of its middle.
struct TMarkPlace {
    std::size_t Slice = 0;
    double Span = 0; // of its slice, in degrees
    bool Right = true;
    double Y = 0;
    QPointF Edge; // where its line leaves the slice
};

// The marks of one side that it has room for, from top to bottom: the widest slices' marks when
// not all of them fit.
void KeepWhatFits(std::vector<TMarkPlace*>& side, double height, double top, double bottom) {
    const std::size_t room = bottom < top ? 0 : std::size_t((bottom - top) / height) + 1;
    if (side.size() <= room) {
        return;
    }
    std::stable_sort(side.begin(), side.end(),
                     [](const TMarkPlace* a, const TMarkPlace* b) { return a->Span > b->Span; });
    side.resize(room);
}

// Moves the marks of one side apart so that none overlaps the next, within top and bottom (the
// middles' limits), keeping each as near its slice as it can.
void Spread(std::vector<TMarkPlace*>& side, double height, double top, double bottom) {
    std::sort(side.begin(), side.end(), [](const TMarkPlace* a, const TMarkPlace* b) { return a->Y < b->Y; });
    for (std::size_t k = 0; k < side.size(); ++k) {
        side[k]->Y = std::max(side[k]->Y, k == 0 ? top : side[k - 1]->Y + height);
    }
    for (std::size_t k = side.size(); k-- > 0;) {
        side[k]->Y = std::min(side[k]->Y, k + 1 == side.size() ? bottom : side[k + 1]->Y - height);
    }
    for (std::size_t k = 0; k < side.size(); ++k) {
        side[k]->Y = std::max(side[k]->Y, top);
    }
}

// The marks of one side that can stand within a line's height of their slices, from the widest
// slice down: each at its slice, else just above or below a mark already placed.
void KeepNearTheirSlices(std::vector<TMarkPlace*>& side, double height, double top, double bottom) {
    std::stable_sort(side.begin(), side.end(),
                     [](const TMarkPlace* a, const TMarkPlace* b) { return a->Span > b->Span; });
    std::vector<TMarkPlace*> kept;
    std::vector<double> tries;
    for (TMarkPlace* place : side) {
        const double wanted = place->Y;
        tries.assign(1, std::clamp(wanted, top, bottom));
        for (const TMarkPlace* other : kept) {
            tries.push_back(other->Y + height);
            tries.push_back(other->Y - height);
        }
        std::stable_sort(tries.begin(), tries.end(),
                         [wanted](double a, double b) { return std::abs(a - wanted) < std::abs(b - wanted); });
        for (const double y : tries) {
            const bool free = std::none_of(kept.begin(), kept.end(), [&](const TMarkPlace* other) {
                return std::abs(other->Y - y) < height - 0.01;
            });
            if (std::abs(y - wanted) <= height && y >= top && y <= bottom && free) {
                place->Y = y;
                kept.push_back(place);
                break;
            }
        }
    }
    side = std::move(kept);
}

// The mark's text within width: the name shortened as far as needed, the share always whole; the
// share alone when not even a letter of the name fits.
QString FittedMark(const TPieSlice& slice, const QFontMetricsF& metrics, double width) {
    QString share = QString::fromStdString(slice.Share);
    QString whole = QString::fromStdString(slice.Mark);
    if (whole == share || metrics.horizontalAdvance(whole) <= width) {
        return whole;
    }
    const QString tail = " " + share;
    const QString name = metrics.elidedText(QString::fromStdString(slice.Label), Qt::ElideRight,
                                            width - metrics.horizontalAdvance(tail));
    if (name.isEmpty() || name == QString(QChar(0x2026))) {
        return share;
    }
    return name + tail;
}
} // namespace

void AddPieSeries(QChart& chart, QPieSeries& series) {
    chart.addSeries(&series);
    // The legend follows the series' count of slices; nothing else of the chart listens to it.
    QObject::disconnect(&series, &QPieSeries::countChanged, nullptr, nullptr);
}

TDrawnSlices::TDrawnSlices(std::vector<std::size_t> firsts, std::size_t entries)
    : firsts_(std::move(firsts)), entries_(entries) {}

std::size_t TDrawnSlices::DrawnOf(std::size_t entry) const {
    return std::size_t(std::upper_bound(firsts_.begin(), firsts_.end(), entry) - firsts_.begin()) - 1;
}

std::size_t TDrawnSlices::OnlyEntry(std::size_t drawn) const {
    const std::size_t end = drawn + 1 < firsts_.size() ? firsts_[drawn + 1] : entries_;
    return end - firsts_[drawn] == 1 ? firsts_[drawn] : entries_;
}

TLegendChoice ChooseLegendEntries(const std::vector<TPieSlice>& slices, std::size_t lines, std::size_t styles) {
    TLegendChoice choice;
    choice.Rank.assign(slices.size(), -1);
    std::vector<std::size_t> bySize(slices.size());
    for (std::size_t i = 0; i < bySize.size(); ++i) {
        bySize[i] = i;
    }
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&slices](std::size_t a, std::size_t b) { return slices[a].Value > slices[b].Value; });
    // All of them when they have a line and a style each; else one line and one style go to the
    // others.
    const std::size_t room = std::min(lines, styles);
    const std::size_t named = slices.size() <= room ? slices.size() : (room > 0 ? room - 1 : 0);
    choice.Named.assign(bySize.begin(), bySize.begin() + std::ptrdiff_t(named));
    for (std::size_t rank = 0; rank < named; ++rank) {
        choice.Rank[choice.Named[rank]] = int(rank);
    }
    return choice;
}

TDrawnSlices FillPieSeries(QPieSeries& series, const std::vector<TPieSlice>& slices, const TLegendChoice& choice,
                           const TPieSliceStyle& style, double radius) {
    series.clear();
    double total = 0;
    for (const TPieSlice& entry : slices) {
        total += double(entry.Value);
    }
    // The value whose arc at the pie's rim is one pixel. Up to as many slices as the rim has pixels
    // each is drawn, however thin: their count stays small, and a pie of a few funds looks the same
    // at any size.
    const double rim = 2 * std::numbers::pi * radius;
    const double pixel = radius > 0 && double(slices.size()) > rim ? total / rim : 0;
    std::vector<std::size_t> firsts;
    std::vector<double> values;
    bool running = false; // the entry before was thin
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const double value = double(slices[i].Value);
        if (value >= pixel) {
            running = false;
            firsts.push_back(i);
            values.push_back(value);
            continue;
        }
        if (!running) {
            firsts.push_back(i);
            values.push_back(0);
        }
        values.back() += value;
        running = true;
    }
    TDrawnSlices drawn(firsts, slices.size());
    // In one append: the chart's legend makes its markers anew for every slice of the series on
    // each append. Styled after it, as the chart's theme gives every slice that joins a series its
    // own outline; a slice of the series tells the chart of each change, and the chart finds the
    // slice among the connections of all of them, which costs little only while thin slices are
    // drawn together.
    const auto count = qsizetype(firsts.size());
    QList<QPieSlice*> pieSlices;
    pieSlices.reserve(count);
    for (std::size_t k = 0; k < firsts.size(); ++k) {
        const std::size_t only = drawn.OnlyEntry(k);
        pieSlices.append(
            new QPieSlice(only < slices.size() ? QString::fromStdString(slices[only].Mark) : QString(), values[k]));
    }
    series.append(pieSlices);
    for (qsizetype k = 0; k < count; ++k) {
        const std::size_t only = drawn.OnlyEntry(std::size_t(k));
        style(*pieSlices[k], only < slices.size() ? choice.Rank[only] : -1);
    }
    return drawn;
}

QColor PieColour(int rank) {
    return QColor(Palette[rank >= 0 ? std::size_t(rank) % Palette.size() : Palette.size() - 1]);
}

// The slices the legend does not name are outlined in their own colour: a run of thin ones, which
// white outlines would turn white, looks like its line "and N more".
void ColourPieSlice(QPieSlice& slice, int rank) {
    slice.setBrush(PieColour(rank));
    slice.setPen(QPen(rank >= 0 ? QColor(Qt::white) : PieColour(rank), 1.0));
}

QPointF PieCentre(const QChart& chart, const QPieSeries& series) {
    QRectF plot = chart.plotArea();
    return {plot.left() + plot.width() * series.horizontalPosition(),
            plot.top() + plot.height() * series.verticalPosition()};
}

double PieRadius(const QChart& chart, const QPieSeries& series) {
    QRectF plot = chart.plotArea();
    return series.pieSize() * std::min(plot.width(), plot.height()) / 2;
}

TPieLegend::TPieLegend(QChart& chart, bool framed)
    : chart_(chart), shadow_(new QGraphicsRectItem(&chart)), box_(new QGraphicsRectItem(&chart)) {
    shadow_->setPen(Qt::NoPen);
    shadow_->setBrush(Qt::darkGray);
    box_->setPen(framed ? QPen(Qt::black, 1.0) : QPen(Qt::NoPen));
    box_->setBrush(Qt::white);
    shadow_->setZValue(1000); // over the series
    box_->setZValue(1001);
}

std::size_t TPieLegend::Lines(QPointF topLeft) const {
    const QFontMetricsF metrics(ProgramFont());
    const double lineHeight = std::max(metrics.height(), SwatchHeight) + 4.0;
    // Whole lines down to the chart's bottom edge.
    const double room = chart_.size().height() - topLeft.y() - 2 * Padding - ShadowOffset;
    return room < lineHeight ? 1 : std::size_t(room / lineHeight);
}

void TPieLegend::Fill(const QPieSeries& series, const TDrawnSlices& drawn, const std::vector<TPieSlice>& slices,
                      const TLegendChoice& choice, QPointF topLeft) {
    qDeleteAll(box_->childItems());
    const QFont font = ProgramFont();
    const QFontMetricsF metrics(font);
    const double lineHeight = std::max(metrics.height(), SwatchHeight) + 4.0;
    const QList<QPieSlice*> pieSlices = series.slices();
    const std::size_t count = slices.size();
    const std::size_t named = choice.Named.size();
    const QString more = choice.Others() > 0 ? QString("and %1 more").arg(choice.Others()) : QString();
    double textWidth = more.isEmpty() ? 0.0 : metrics.horizontalAdvance(more);
    for (const std::size_t entry : choice.Named) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(QString::fromStdString(slices[entry].Label)));
    }
    const std::size_t lines = named + (more.isEmpty() ? 0 : 1);
    QRectF frame(topLeft,
                 QSizeF(2 * Padding + SwatchWidth + SwatchGap + textWidth, 2 * Padding + lineHeight * double(lines)));
    box_->setRect(frame);
    shadow_->setRect(frame.translated(ShadowOffset, ShadowOffset));
    box_->setVisible(count > 0);
    shadow_->setVisible(count > 0);
    auto addLine = [&](const QString& text, const QBrush& fill, std::size_t line) {
        const double top = frame.top() + Padding + lineHeight * double(line);
        QRectF swatchRect(frame.left() + Padding, top + (lineHeight - SwatchHeight) / 2, SwatchWidth, SwatchHeight);
        auto* swatch = new QGraphicsRectItem(swatchRect, box_);
        swatch->setPen(QPen(Qt::black, 1.0));
        swatch->setBrush(fill);
        auto* label = new QGraphicsSimpleTextItem(text, box_);
        label->setFont(font);
        label->setPos(frame.left() + Padding + SwatchWidth + SwatchGap, top + (lineHeight - metrics.height()) / 2);
    };
    for (std::size_t line = 0; line < named; ++line) {
        const std::size_t entry = choice.Named[line];
        addLine(QString::fromStdString(slices[entry].Label), pieSlices[qsizetype(drawn.DrawnOf(entry))]->brush(), line);
    }
    if (!more.isEmpty()) {
        // Every slice the legend does not name has the same fill.
        QBrush others;
        for (std::size_t entry = 0; entry < count; ++entry) {
            if (choice.Rank[entry] < 0) {
                others = pieSlices[qsizetype(drawn.DrawnOf(entry))]->brush();
                break;
            }
        }
        addLine(more, others, named);
    }
}

double TPieLegend::Right() const { return shadow_->rect().right(); }

QRectF TPieLegend::Bounds() const { return box_->isVisible() ? box_->rect().united(shadow_->rect()) : QRectF(); }

void TPieMarks::Clear() {
    qDeleteAll(marks_);
    marks_.clear();
    entries_.clear();
    qDeleteAll(lines_);
    lines_.clear();
}

void TPieMarks::Fill(const QPieSeries& series, const TDrawnSlices& drawn, const std::vector<TPieSlice>& slices,
                     const TMarkRoom& room) {
    Clear();
    const QFont font = ProgramFont();
    const QFontMetricsF metrics(font);
    QGraphicsSimpleTextItem probe("0");
    probe.setFont(font);
    const double height = std::max(metrics.height(), probe.boundingRect().height()); // of a mark as drawn
    const QPointF centre = PieCentre(chart_, series);
    const double radius = PieRadius(chart_, series);
    const double reach = radius + (room.LineLength > 0 ? room.LineLength : MarkGap);
    const QList<QPieSlice*> pieSlices = series.slices();

    std::vector<TMarkPlace> places;
    places.reserve(std::min(drawn.Count(), std::size_t(pieSlices.size())));
    for (std::size_t k = 0; k < drawn.Count() && k < std::size_t(pieSlices.size()); ++k) {
        const std::size_t entry = drawn.OnlyEntry(k);
        if (entry >= slices.size()) {
            continue; // a run of thin slices has no mark of its own
        }
        const QPieSlice* slice = pieSlices[qsizetype(k)];
        // Qt's angles run clockwise from twelve o'clock.
        const double angle = (slice->startAngle() + slice->angleSpan() / 2) * std::numbers::pi / 180.0;
        const double across = std::sin(angle);
        const double up = std::cos(angle);
        TMarkPlace& place = places.emplace_back();
        place.Slice = entry;
        place.Span = slice->angleSpan();
        place.Right = across >= 0;
        place.Edge = centre + QPointF(across * radius, -up * radius);
        // Without a line, a mark above or below the pie stands clear of it.
        place.Y = centre.y() - up * reach - (room.LineLength > 0 ? 0.0 : up * height / 2);
    }
    std::vector<TMarkPlace*> left;
    std::vector<TMarkPlace*> right;
    for (TMarkPlace& place : places) {
        (place.Right ? right : left).push_back(&place);
    }
    const double top = room.Inside.top() + height / 2;
    const double bottom = room.Inside.bottom() - height / 2;
    for (std::vector<TMarkPlace*>* side : {&left, &right}) {
        // A line ties a mark to its slice, which lets marks stand apart along the side; without
        // one, a mark stands by its slice or not at all.
        if (room.LineLength > 0) {
            KeepWhatFits(*side, height, top, bottom);
            Spread(*side, height, top, bottom);
        } else {
            KeepNearTheirSlices(*side, height, top, bottom);
        }
    }

    const QRectF keepClear =
        room.KeepClear.isEmpty() ? QRectF() : room.KeepClear.adjusted(-MarkGap, -MarkGap, MarkGap, MarkGap);
    struct TPlacedMark {
        const TMarkPlace* Place;
        QString Text;
        QRectF Box;
    };
    std::vector<TPlacedMark> placed;
    for (const std::vector<TMarkPlace*>* side : {&left, &right}) {
        for (const TMarkPlace* place : *side) {
            const double dy = place->Y - centre.y();
            const double dx = std::abs(dy) < reach ? std::sqrt(reach * reach - dy * dy) : 0.0;
            const double gap = room.LineLength > 0 ? LineGap : 0.0;
            double near = place->Right ? centre.x() + dx + gap : centre.x() - dx - gap;
            double far = place->Right ? room.Inside.right() : room.Inside.left();
            const bool besideLegend = !keepClear.isEmpty() && place->Y + height / 2 > keepClear.top() &&
                                      place->Y - height / 2 < keepClear.bottom();
            if (besideLegend && place->Right) {
                if (keepClear.left() >= near) {
                    far = std::min(far, keepClear.left()); // the legend ahead: the mark ends before it
                } else if (keepClear.right() > near) {
                    near = keepClear.right(); // it would start under the legend: it starts after it
                }
            } else if (besideLegend) {
                if (keepClear.right() <= near) {
                    far = std::max(far, keepClear.right());
                } else if (keepClear.left() < near) {
                    near = keepClear.left();
                }
            }
            const QString text = FittedMark(slices[place->Slice], metrics, std::abs(far - near));
            const double width = metrics.horizontalAdvance(text);
            double x = place->Right ? near : near - width;
            x = std::clamp(x, room.Inside.left(), std::max(room.Inside.left(), room.Inside.right() - width));
            placed.push_back({place, text, QRectF(x, place->Y - height / 2, width, height)});
        }
    }
    // Where marks of the two sides still meet (above and below the pie), the wider slice keeps its
    // mark; marks of one side stand edge to edge.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const TPlacedMark& a, const TPlacedMark& b) { return a.Place->Span > b.Place->Span; });
    std::vector<TPlacedMark> clear;
    for (const TPlacedMark& mark : placed) {
        const QRectF spaced = mark.Box.adjusted(-MarkGap / 2, 0.5, MarkGap / 2, -0.5);
        if (std::none_of(clear.begin(), clear.end(),
                         [&](const TPlacedMark& other) { return spaced.intersects(other.Box); })) {
            clear.push_back(mark);
        }
    }
    std::sort(clear.begin(), clear.end(),
              [](const TPlacedMark& a, const TPlacedMark& b) { return a.Place->Slice < b.Place->Slice; });
    for (const TPlacedMark& mark : clear) {
        auto* item = new QGraphicsSimpleTextItem(mark.Text, &chart_);
        item->setFont(font);
        item->setZValue(999);
        item->setPos(mark.Box.topLeft());
        marks_.push_back(item);
        entries_.push_back(mark.Place->Slice);
        if (room.LineLength > 0) {
            const TMarkPlace& place = *mark.Place;
            const QPointF end(place.Right ? mark.Box.left() - LineGap : mark.Box.right() + LineGap, place.Y);
            auto* line = new QGraphicsLineItem(QLineF(place.Edge, end), &chart_);
            line->setPen(QPen(Qt::black, 1.0));
            line->setZValue(998);
            lines_.push_back(line);
        }
    }
}

QStringList TPieMarks::Texts() const {
    QStringList texts;
    for (const QGraphicsSimpleTextItem* mark : marks_) {
        texts << mark->text();
    }
    return texts;
}

std::vector<QRectF> TPieMarks::Boxes() const {
    std::vector<QRectF> boxes;
    for (const QGraphicsSimpleTextItem* mark : marks_) {
        boxes.push_back(mark->mapRectToParent(mark->boundingRect()));
    }
    return boxes;
}
