// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/ReportChart.h"

#include <array>

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QPaintDevice>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QTransform>

#include "forms/PieChart.h"
#include "platform/FormStyle.h"

namespace {

// The chart is laid out in screen pixels, in the windows' font, and scaled onto the page, so that
// its pixel settings (legend margin, mark lines, shadow) keep their printed size whatever the
// printer's resolution.
constexpr double ChartDotsPerInch = 96.0;
constexpr double LegendMargin = 25.0;
constexpr double LegendTop = 0.03;
constexpr double MarkLineLength = 8.0;
constexpr double PieSize = 0.78;
constexpr double MarkMargin = 4.0;

constexpr std::size_t HatchCount = 7;

// Qt's own hatch styles are drawn in device dots, which on a printer gives a faint grey tint.
// A texture scales with the painter instead, so preview and print show the same pattern. Each
// texture holds one cell of the pattern, drawn at Oversampling times its size for sharp lines.
// The pattern of index, from 0 to HatchCount - 1.
QBrush HatchBrush(std::size_t index) {
    constexpr int Cell = 8;
    constexpr int Oversampling = 8;
    QImage image(Cell * Oversampling, Cell * Oversampling, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Oversampling, Oversampling);
    p.setPen(QPen(Qt::black, 0.9));
    p.setBrush(Qt::black);
    auto rising = [&p] {
        for (int k = -Cell; k <= Cell; k += Cell) {
            p.drawLine(QLineF(k, Cell, k + Cell, 0));
        }
    };
    auto falling = [&p] {
        for (int k = -Cell; k <= Cell; k += Cell) {
            p.drawLine(QLineF(k, 0, k + Cell, Cell));
        }
    };
    auto horizontal = [&p] { p.drawLine(QLineF(0, Cell / 2.0, Cell, Cell / 2.0)); };
    auto vertical = [&p] { p.drawLine(QLineF(Cell / 2.0, 0, Cell / 2.0, Cell)); };
    switch (index) {
    case 0:
        rising();
        break;
    case 1:
        horizontal();
        break;
    case 2:
        falling();
        break;
    case 3:
        vertical();
        break;
    case 4:
        horizontal();
        vertical();
        break;
    case 5:
        rising();
        falling();
        break;
    default:
        p.drawEllipse(QPointF(Cell / 2.0, Cell / 2.0), 1.2, 1.2);
        break;
    }
    p.end();
    QBrush brush(image);
    brush.setTransform(QTransform::fromScale(1.0 / Oversampling, 1.0 / Oversampling));
    return brush;
}

void StyleChart(QChart& chart, const QSizeF& size) {
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    chart.setBackgroundBrush(Qt::white);
    chart.setBackgroundPen(Qt::NoPen);
    chart.setBackgroundRoundness(0);
    chart.setDropShadowEnabled(false);
    chart.legend()->hide(); // TPieLegend draws it
    chart.layout()->setContentsMargins(0, 0, 0, 0);
    chart.setMargins(QMargins(int(size.width() * 0.02), int(size.height() * 0.02), int(size.width() * 0.02),
                              int(size.height() * 0.02)));
}

// Each of the seven patterns drawn once and shared by its slices, so that the PDF file holds one
// image of each, however many slices the pie has.
TPieSliceStyle HatchedSlices() {
    std::array<QBrush, HatchCount> hatches; // a copy of a brush shares its pattern
    for (std::size_t k = 0; k < HatchCount; ++k) {
        hatches[k] = HatchBrush(k);
    }
    // The dots, the last pattern, are the others'.
    return [hatches](QPieSlice& slice, int rank) {
        slice.setBrush(hatches[rank >= 0 ? std::size_t(rank) % HatchCount : HatchCount - 1]);
        slice.setPen(QPen(Qt::black, 1.0));
    };
}

} // namespace

TReportChartLayout DrawReportChart(QPainter& painter, const QRectF& target, const std::vector<TPieSlice>& slices) {
    const double scale = ChartDotsPerInch / painter.device()->logicalDpiX();
    const QSizeF size(target.width() * scale, target.height() * scale);

    QGraphicsScene scene;
    scene.setItemIndexMethod(QGraphicsScene::NoIndex); // drawn once: an index of its items would not pay
    auto* chart = new QChart;                          // owned by the scene
    scene.addItem(chart);
    StyleChart(*chart, size);
    auto* series = new QPieSeries; // owned by the chart
    AddPieSeries(*chart, *series);
    series->setPieSize(PieSize);
    chart->layout()->activate(); // the pie's size, which tells the slices too thin to see apart
    TPieLegend legend(*chart, true);
    const QPointF legendAt(LegendMargin, size.height() * LegendTop);
    const TLegendChoice choice = ChooseLegendEntries(slices, legend.Lines(legendAt), HatchCount);
    const TDrawnSlices drawn = FillPieSeries(*series, slices, choice, HatchedSlices(), PieRadius(*chart, *series));
    chart->layout()->activate();
    legend.Fill(*series, drawn, slices, choice, legendAt);
    // The pie keeps its size and stands in the middle of the room beside the legend.
    QRectF plot = chart->plotArea();
    series->setHorizontalPosition(((legend.Right() + plot.right()) / 2 - plot.left()) / plot.width());
    // The marks stay inside the chart's frame, which is drawn over its edge.
    const QRectF inside = QRectF(QPointF(0, 0), size).adjusted(MarkMargin, MarkMargin, -MarkMargin, -MarkMargin);
    TPieMarks marks(*chart);
    marks.Fill(*series, drawn, slices, TMarkRoom{inside, legend.Bounds(), MarkLineLength});

    scene.render(&painter, target, QRectF(QPointF(0, 0), size), Qt::IgnoreAspectRatio);

    const QTransform toDevice =
        QTransform::fromScale(1 / scale, 1 / scale) * QTransform::fromTranslate(target.left(), target.top());
    TReportChartLayout layout{toDevice.mapRect(legend.Bounds()), marks.Texts(), {}};
    for (const QRectF& box : marks.Boxes()) {
        layout.MarkBoxes.push_back(toDevice.mapRect(box));
    }
    return layout;
}
