#include "forms/PieChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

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
    bool Right = true;
    double Y = 0;
    QPointF Edge; // where its line leaves the slice
};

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

void FillPieSeries(QPieSeries& series, const std::vector<TPieSlice>& slices, const TPieSliceStyle& style) {
    series.clear();
    // In one append: the chart's legend makes its markers anew for every slice of the series on
    // each append, which slice by slice took 0.6 s for a report of 200 slices. Styled before: a
    // slice of the series tells the chart of each change, and the chart finds the slice among the
    // connections of all of them, which took seconds for 5,000 slices.
    const auto count = qsizetype(slices.size());
    QList<QPieSlice*> pieSlices;
    pieSlices.reserve(count);
    for (const TPieSlice& entry : slices) {
        auto* slice = new QPieSlice(QString::fromStdString(entry.Mark), double(entry.Value));
        style(*slice, pieSlices.size(), count);
        pieSlices.append(slice);
    }
    series.append(pieSlices);
}

QColor PieColour(int index) { return QColor(Palette[std::size_t(index) % Palette.size()]); }

void ColourPieSlice(QPieSlice& slice, qsizetype index, qsizetype count) {
    // With eleven slices the last would meet the first in the colour of its neighbour.
    const bool wouldMeetFirst = index > 0 && index + 1 == count && index % qsizetype(Palette.size()) == 0;
    slice.setBrush(PieColour(int(wouldMeetFirst ? index + 1 : index)));
    slice.setPen(QPen(Qt::white, 1.0));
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

void TPieLegend::Fill(const QPieSeries& series, const std::vector<TPieSlice>& slices, QPointF topLeft) {
    qDeleteAll(box_->childItems());
    const QFont font = ProgramFont();
    const QFontMetricsF metrics(font);
    const double lineHeight = std::max(metrics.height(), SwatchHeight) + 4.0;
    const QList<QPieSlice*> pieSlices = series.slices();
    const qsizetype count = std::min(pieSlices.size(), qsizetype(slices.size()));
    double textWidth = 0;
    for (qsizetype i = 0; i < count; ++i) {
        textWidth =
            std::max(textWidth, metrics.horizontalAdvance(QString::fromStdString(slices[std::size_t(i)].Label)));
    }
    QRectF frame(topLeft,
                 QSizeF(2 * Padding + SwatchWidth + SwatchGap + textWidth, 2 * Padding + lineHeight * double(count)));
    box_->setRect(frame);
    shadow_->setRect(frame.translated(ShadowOffset, ShadowOffset));
    box_->setVisible(count > 0);
    shadow_->setVisible(count > 0);
    // The frame may run past the chart's bottom; lines there would never be seen, and thousands of
    // them cost more than the rest of the chart.
    const double seen = chart_.size().height();
    for (qsizetype i = 0; i < count; ++i) {
        double top = frame.top() + Padding + lineHeight * double(i);
        if (top >= seen) {
            break;
        }
        QRectF swatchRect(frame.left() + Padding, top + (lineHeight - SwatchHeight) / 2, SwatchWidth, SwatchHeight);
        auto* swatch = new QGraphicsRectItem(swatchRect, box_);
        swatch->setPen(QPen(Qt::black, 1.0));
        swatch->setBrush(pieSlices[i]->brush());
        auto* label = new QGraphicsSimpleTextItem(QString::fromStdString(slices[std::size_t(i)].Label), box_);
        label->setFont(font);
        label->setPos(frame.left() + Padding + SwatchWidth + SwatchGap, top + (lineHeight - metrics.height()) / 2);
    }
}

double TPieLegend::Right() const { return shadow_->rect().right(); }

QRectF TPieLegend::Bounds() const { return box_->isVisible() ? box_->rect().united(shadow_->rect()) : QRectF(); }

void TPieMarks::Clear() {
    qDeleteAll(marks_);
    marks_.clear();
    qDeleteAll(lines_);
    lines_.clear();
}

void TPieMarks::Fill(const QPieSeries& series, const std::vector<TPieSlice>& slices, const TMarkRoom& room) {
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
    const std::size_t count = std::min(std::size_t(pieSlices.size()), slices.size());

    std::vector<TMarkPlace> places(count);
    std::vector<TMarkPlace*> left;
    std::vector<TMarkPlace*> right;
    for (std::size_t i = 0; i < count; ++i) {
        const QPieSlice* slice = pieSlices[qsizetype(i)];
        // Qt's angles run clockwise from twelve o'clock.
        const double angle = (slice->startAngle() + slice->angleSpan() / 2) * std::numbers::pi / 180.0;
        const double across = std::sin(angle);
        const double up = std::cos(angle);
        TMarkPlace& place = places[i];
        place.Slice = i;
        place.Right = across >= 0;
        place.Edge = centre + QPointF(across * radius, -up * radius);
        // Without a line, a mark above or below the pie stands clear of it.
        place.Y = centre.y() - up * reach - (room.LineLength > 0 ? 0.0 : up * height / 2);
        (place.Right ? right : left).push_back(&place);
    }
    const double top = room.Inside.top() + height / 2;
    const double bottom = room.Inside.bottom() - height / 2;
    Spread(left, height, top, bottom);
    Spread(right, height, top, bottom);

    const QRectF keepClear =
        room.KeepClear.isEmpty() ? QRectF() : room.KeepClear.adjusted(-MarkGap, -MarkGap, MarkGap, MarkGap);
    for (const TMarkPlace& place : places) {
        const double dy = place.Y - centre.y();
        const double dx = std::abs(dy) < reach ? std::sqrt(reach * reach - dy * dy) : 0.0;
        const double gap = room.LineLength > 0 ? LineGap : 0.0;
        double near = place.Right ? centre.x() + dx + gap : centre.x() - dx - gap;
        double far = place.Right ? room.Inside.right() : room.Inside.left();
        const bool besideLegend =
            !keepClear.isEmpty() && place.Y + height / 2 > keepClear.top() && place.Y - height / 2 < keepClear.bottom();
        if (besideLegend && place.Right) {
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
        const TPieSlice& slice = slices[place.Slice];
        const QString text = FittedMark(slice, metrics, std::abs(far - near));
        const double width = metrics.horizontalAdvance(text);
        double x = place.Right ? near : near - width;
        x = std::clamp(x, room.Inside.left(), std::max(room.Inside.left(), room.Inside.right() - width));

        auto* mark = new QGraphicsSimpleTextItem(text, &chart_);
        mark->setFont(font);
        mark->setZValue(999);
        mark->setPos(x, place.Y - height / 2);
        marks_.push_back(mark);
        if (room.LineLength > 0) {
            const QPointF end(place.Right ? x - LineGap : x + width + LineGap, place.Y);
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
