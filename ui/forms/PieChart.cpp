#include "forms/PieChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QChart>
#include <QFontMetricsF>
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
constexpr double MarkGap = 4.0;
} // namespace

void FillPieSeries(QPieSeries& series, const std::vector<TPieSlice>& slices) {
    series.clear();
    for (const TPieSlice& entry : slices) {
        series.append(QString::fromStdString(entry.Mark), double(entry.Value));
    }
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
    : shadow_(new QGraphicsRectItem(&chart)), box_(new QGraphicsRectItem(&chart)) {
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
    for (qsizetype i = 0; i < count; ++i) {
        double top = frame.top() + Padding + lineHeight * double(i);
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

void TPieMarks::Fill(const QPieSeries& series, const std::vector<TPieSlice>& slices) {
    qDeleteAll(marks_);
    marks_.clear();
    const QPointF centre = PieCentre(chart_, series);
    const double reach = PieRadius(chart_, series) + MarkGap;
    const QList<QPieSlice*> pieSlices = series.slices();
    for (qsizetype i = 0; i < pieSlices.size() && i < qsizetype(slices.size()); ++i) {
        const QPieSlice* slice = pieSlices[i];
        // Qt's angles run clockwise from twelve o'clock.
        double angle = (slice->startAngle() + slice->angleSpan() / 2) * std::numbers::pi / 180.0;
        QPointF anchor = centre + QPointF(std::sin(angle) * reach, -std::cos(angle) * reach);
        auto* mark = new QGraphicsSimpleTextItem(QString::fromStdString(slices[std::size_t(i)].Mark), &chart_);
        mark->setFont(ProgramFont());
        mark->setZValue(999);
        QRectF bounds = mark->boundingRect();
        // The text grows away from the pie: to the right on its right half, to the left on its left.
        double left = std::sin(angle) >= 0 ? anchor.x() : anchor.x() - bounds.width();
        double top = anchor.y() - bounds.height() / 2 - std::cos(angle) * bounds.height() / 2;
        mark->setPos(left, top);
        marks_.push_back(mark);
    }
}
