// SPDX-License-Identifier: GPL-3.0-or-later
// The pie charts' own legend and Qt's hidden one: a filled series leaves no markers in the chart's
// legend, however often it is filled; the drawn legend makes whole lines down to the chart's bottom
// edge and says how many funds it leaves out; slices too thin to see are drawn together, and the
// marks of a crowded pie stand apart.
#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <cmath>

#include "forms/PieChart.h"

namespace {

std::vector<TPieSlice> Slices(int count) {
    std::vector<TPieSlice> slices;
    for (int i = 0; i < count; ++i) {
        const std::string name = "Fund " + std::to_string(i);
        slices.push_back({Extended(100 + i), name, name + " 1%", "1%"});
    }
    return slices;
}

// A chart of a fixed size in a scene, as the report draws it.
struct TChartFixture {
    QGraphicsScene Scene;
    QChart* Chart = new QChart; // owned by the scene
    QPieSeries* Series = new QPieSeries;

    explicit TChartFixture(const QSizeF& size) {
        Scene.addItem(Chart);
        Chart->setGeometry(QRectF(QPointF(0, 0), size));
        Chart->legend()->hide();
        AddPieSeries(*Chart, *Series);
    }
};

// The lines of the drawn legend, top to bottom, and its frame.
struct TLegendLines {
    QRectF Frame;
    std::vector<const QGraphicsSimpleTextItem*> Labels;
};

TLegendLines LegendLines(const QChart& chart) {
    TLegendLines lines;
    for (const QGraphicsItem* item : chart.childItems()) {
        const auto* box = dynamic_cast<const QGraphicsRectItem*>(item);
        if (box == nullptr || box->childItems().isEmpty()) {
            continue;
        }
        lines.Frame = box->rect();
        for (const QGraphicsItem* child : box->childItems()) {
            if (const auto* label = dynamic_cast<const QGraphicsSimpleTextItem*>(child)) {
                lines.Labels.push_back(label);
            }
        }
    }
    std::sort(lines.Labels.begin(), lines.Labels.end(),
              [](const auto* a, const auto* b) { return a->pos().y() < b->pos().y(); });
    return lines;
}

// The legend's choice with room for lines lines, in the results window's colours.
TLegendChoice Choice(const std::vector<TPieSlice>& slices, std::size_t lines = 1000) {
    return ChooseLegendEntries(slices, lines, PieColourCount);
}

// The fill of the swatch beside each line of the drawn legend, top to bottom.
std::vector<QBrush> LegendSwatches(const QChart& chart) {
    std::vector<const QGraphicsRectItem*> swatches;
    for (const QGraphicsItem* item : chart.childItems()) {
        const auto* box = dynamic_cast<const QGraphicsRectItem*>(item);
        if (box == nullptr || box->childItems().isEmpty()) {
            continue;
        }
        for (const QGraphicsItem* child : box->childItems()) {
            if (const auto* swatch = dynamic_cast<const QGraphicsRectItem*>(child)) {
                swatches.push_back(swatch);
            }
        }
    }
    std::sort(swatches.begin(), swatches.end(),
              [](const auto* a, const auto* b) { return a->rect().top() < b->rect().top(); });
    std::vector<QBrush> fills;
    fills.reserve(swatches.size());
    for (const QGraphicsRectItem* swatch : swatches) {
        fills.push_back(swatch->brush());
    }
    return fills;
}

} // namespace

class PieChartTest : public QObject {
    Q_OBJECT

private slots:
    void hiddenLegendHoldsNoMarkers_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("fills");
        QTest::newRow("one slice") << 1 << 1;
        QTest::newRow("eleven slices") << 11 << 1;
        QTest::newRow("many slices") << 400 << 1;
        QTest::newRow("filled again") << 40 << 3;
    }

    void hiddenLegendHoldsNoMarkers() {
        QFETCH(int, count);
        QFETCH(int, fills);
        TChartFixture fixture(QSizeF(400, 300));
        for (int k = 0; k < fills; ++k) {
            FillPieSeries(*fixture.Series, Slices(count), Choice(Slices(count)), ColourPieSlice);
        }
        QCOMPARE(fixture.Series->count(), qsizetype(count));
        QVERIFY(fixture.Chart->series().contains(fixture.Series));
        QCOMPARE(fixture.Chart->legend()->markers().size(), qsizetype(0));
    }

    void legendLinesReachTheChartsBottom_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("height");
        QTest::newRow("all lines fit") << 3 << 300.0;
        QTest::newRow("lines past the bottom") << 200 << 300.0;
        QTest::newRow("a low chart") << 50 << 90.0;
    }

    void legendLinesReachTheChartsBottom() {
        QFETCH(int, count);
        QFETCH(double, height);
        TChartFixture fixture(QSizeF(400, height));
        const std::vector<TPieSlice> slices = Slices(count);
        TPieLegend legend(*fixture.Chart, true);
        const TLegendChoice choice = Choice(slices, legend.Lines(QPointF(8, 9)));
        const TDrawnSlices drawn = FillPieSeries(*fixture.Series, slices, choice, ColourPieSlice);
        legend.Fill(*fixture.Series, drawn, slices, choice, QPointF(8, 9));

        const TLegendLines lines = LegendLines(*fixture.Chart);
        QVERIFY(lines.Labels.size() >= 2);
        const std::size_t made = lines.Labels.size();
        const bool cut = made < slices.size();
        const std::size_t named = cut ? made - 1 : made;
        for (std::size_t i = 0; i < named; ++i) { // the slices grow with their place: the last is the largest
            QCOMPARE(lines.Labels[i]->text(), QString::fromStdString(slices[slices.size() - 1 - i].Label));
        }
        if (cut) { // the last line says how many funds have none
            QCOMPARE(lines.Labels.back()->text(), QString("and %1 more").arg(slices.size() - named));
        } else {
            QCOMPARE(made, slices.size());
        }
        // Whole lines inside the frame, and the frame with its shadow inside the chart.
        QVERIFY(legend.Bounds().contains(lines.Frame));
        QVERIFY(legend.Bounds().bottom() <= height);
        for (const QGraphicsSimpleTextItem* label : lines.Labels) {
            QVERIFY(lines.Frame.contains(label->mapRectToParent(label->boundingRect())));
        }
    }

    // With more slices than the pie's rim has pixels, slices under a pixel are drawn together with
    // their thin neighbours, the whole pie kept; a slice that can be seen stays alone. Fewer slices,
    // or no size, give every entry its own slice, however thin.
    void thinSlicesAreDrawnTogether_data() {
        QTest::addColumn<int>("wide");
        QTest::addColumn<int>("thin");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("together");
        QTest::newRow("a few dozen funds") << 30 << 0 << 100.0 << false;
        QTest::newRow("a few funds, some thin") << 4 << 40 << 100.0 << false;
        QTest::newRow("no size given") << 5 << 2000 << 0.0 << false;
        QTest::newRow("thousands of thin funds") << 5 << 5000 << 100.0 << true;
    }
    void thinSlicesAreDrawnTogether() {
        QFETCH(int, wide);
        QFETCH(int, thin);
        QFETCH(double, radius);
        QFETCH(bool, together);
        std::vector<TPieSlice> slices;
        for (int i = 0; i < wide + thin; ++i) {
            const bool isWide = i % ((wide + thin) / wide) == 0 && i / ((wide + thin) / wide) < wide;
            slices.push_back({Extended(isWide ? 100000 + i : 1), "Fund " + std::to_string(i), "", ""});
        }
        TChartFixture fixture(QSizeF(400, 300));
        const TDrawnSlices drawn = FillPieSeries(*fixture.Series, slices, Choice(slices), ColourPieSlice, radius);
        const QList<QPieSlice*> pie = fixture.Series->slices();
        QCOMPARE(std::size_t(pie.size()), drawn.Count());
        double total = 0;
        double drawnTotal = 0;
        for (const TPieSlice& slice : slices) {
            total += double(slice.Value);
        }
        for (qsizetype k = 0; k < pie.size(); ++k) {
            drawnTotal += pie[k]->value();
            // A run of thin slices goes on to the next slice that can be seen, or to the pie's end.
            const bool run = drawn.OnlyEntry(std::size_t(k)) == slices.size();
            QVERIFY(!run || k + 1 == pie.size() || drawn.OnlyEntry(std::size_t(k + 1)) < slices.size());
        }
        QCOMPARE(drawnTotal, total);
        if (!together) {
            QCOMPARE(drawn.Count(), slices.size());
            return;
        }
        QVERIFY(drawn.Count() <= std::size_t(2 * wide + 1));
        for (std::size_t i = 0; i < slices.size(); ++i) {
            if (slices[i].Value > 1) {
                QCOMPARE(drawn.OnlyEntry(drawn.DrawnOf(i)), i); // alone in its slice
                QCOMPARE(pie[qsizetype(drawn.DrawnOf(i))]->value(), double(slices[i].Value));
            }
        }
    }

    // A thousand funds, a few of them large, and forty of one size: the marks that are drawn meet
    // neither each other nor the chart's edge, the large funds keep theirs, and many small ones go
    // without.
    void crowdedMarksStandApart_data() {
        QTest::addColumn<int>("funds");
        QTest::addColumn<int>("largeEvery");
        QTest::newRow("a thousand, four large") << 1000 << 250;
        QTest::newRow("forty alike") << 40 << 1;
    }
    void crowdedMarksStandApart() {
        QFETCH(int, funds);
        QFETCH(int, largeEvery);
        std::vector<TPieSlice> slices;
        for (int i = 0; i < funds; ++i) {
            const bool large = i % largeEvery == 0;
            const std::string share = large ? "20%" : "0%";
            slices.push_back({Extended(large ? 20000 : 80), "Fund " + std::to_string(i), share, share});
        }
        TChartFixture fixture(QSizeF(385, 177));
        fixture.Chart->layout()->activate();
        const TDrawnSlices drawn = FillPieSeries(*fixture.Series, slices, Choice(slices), ColourPieSlice,
                                                 PieRadius(*fixture.Chart, *fixture.Series));
        TPieMarks marks(*fixture.Chart);
        const QRectF inside(3, 3, 379, 171);
        marks.Fill(*fixture.Series, drawn, slices, TMarkRoom{inside, QRectF(), 0});
        const QStringList texts = marks.Texts();
        const std::vector<QRectF> boxes = marks.Boxes();
        QVERIFY(texts.size() < 100);
        QVERIFY(texts.count("20%") == std::min(4, funds / largeEvery) || largeEvery == 1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            QVERIFY2(inside.contains(boxes[i]), qPrintable(texts[qsizetype(i)]));
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                QVERIFY2(!boxes[i].adjusted(-1, 0.5, 1, -0.5).intersects(boxes[j]), // apart, not run together
                         qPrintable(QString("%1 and %2").arg(i).arg(j)));
            }
        }
        // Each mark stands by its slice: within a line's height of the middle of its arc, off the rim.
        const QPointF centre = PieCentre(*fixture.Chart, *fixture.Series);
        const double radius = PieRadius(*fixture.Chart, *fixture.Series);
        const QList<QPieSlice*> pie = fixture.Series->slices();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const QPieSlice* slice = pie[qsizetype(drawn.DrawnOf(marks.Entries()[i]))];
            const double angle = (slice->startAngle() + slice->angleSpan() / 2) * std::numbers::pi / 180.0;
            const QPointF rim = centre + QPointF(std::sin(angle) * radius, -std::cos(angle) * radius);
            const QRectF box = boxes[i];
            const double dx = std::max({box.left() - rim.x(), 0.0, rim.x() - box.right()});
            const double dy = std::max({box.top() - rim.y(), 0.0, rim.y() - box.bottom()});
            QVERIFY2(std::hypot(dx, dy) <= 2.5 * box.height(), qPrintable(QString("%1 at %2,%3, its slice at %4,%5")
                                                                              .arg(texts[qsizetype(i)])
                                                                              .arg(box.x())
                                                                              .arg(box.y())
                                                                              .arg(rim.x())
                                                                              .arg(rim.y())));
        }
    }

    // Many small funds in list order and a few large ones after them: the legend names the largest
    // first, each in a colour of its own; every slice it does not name has one colour, the one of its
    // line "and N more", which no named slice has.
    void legendNamesTheLargestSlicesFirst() {
        std::vector<TPieSlice> slices;
        for (int i = 0; i < 200; ++i) {
            const std::string name = "Small " + std::to_string(i);
            slices.push_back({Extended(100 + (i * 7) % 400), name, name, "0%"});
        }
        slices.push_back({Extended(60000), "Large A", "Large A", "40%"});
        slices.push_back({Extended(45000), "Large B", "Large B", "30%"});
        slices.insert(slices.begin() + 50, TPieSlice{Extended(9000), "Middle", "Middle", "6%"});
        TChartFixture fixture(QSizeF(385, 241));
        fixture.Chart->layout()->activate();
        TPieLegend legend(*fixture.Chart, false);
        const TLegendChoice choice = Choice(slices, legend.Lines(QPointF(8, 7)));
        const TDrawnSlices drawn =
            FillPieSeries(*fixture.Series, slices, choice, ColourPieSlice, PieRadius(*fixture.Chart, *fixture.Series));
        legend.Fill(*fixture.Series, drawn, slices, choice, QPointF(8, 7));

        const TLegendLines lines = LegendLines(*fixture.Chart);
        QVERIFY(lines.Labels.size() >= 4);
        QCOMPARE(lines.Labels[0]->text(), QString("Large A"));
        QCOMPARE(lines.Labels[1]->text(), QString("Large B"));
        QCOMPARE(lines.Labels[2]->text(), QString("Middle"));
        const std::size_t named = lines.Labels.size() - 1;
        QVERIFY(named <= PieColourCount - 1);
        QCOMPARE(lines.Labels.back()->text(), QString("and %1 more").arg(slices.size() - named));

        const std::vector<QBrush> swatches = LegendSwatches(*fixture.Chart);
        QCOMPARE(swatches.size(), lines.Labels.size());
        const QColor others = swatches.back().color();
        for (std::size_t i = 0; i < named; ++i) {
            QVERIFY(swatches[i].color() != others);
            for (std::size_t j = i + 1; j < named; ++j) {
                QVERIFY(swatches[i].color() != swatches[j].color());
            }
        }
        const QList<QPieSlice*> pie = fixture.Series->slices();
        for (std::size_t entry = 0; entry < slices.size(); ++entry) {
            const QColor fill = pie[qsizetype(drawn.DrawnOf(entry))]->brush().color();
            const auto line = std::find(choice.Named.begin(), choice.Named.end(), entry);
            if (line == choice.Named.end()) {
                QCOMPARE(fill, others);
            } else {
                QCOMPARE(fill, swatches[std::size_t(line - choice.Named.begin())].color());
            }
        }

        // As drawn: inside the widest run of slices the legend does not name, the pie shows the
        // colour of "and N more", not the outlines between its thin slices.
        double runStart = 0;
        double bestStart = 0;
        double bestSpan = 0;
        for (std::size_t entry = 0; entry < slices.size(); ++entry) {
            const QPieSlice* slice = pie[qsizetype(drawn.DrawnOf(entry))];
            if (choice.Rank[entry] >= 0) {
                runStart = slice->startAngle() + slice->angleSpan();
            } else if (slice->startAngle() + slice->angleSpan() - runStart > bestSpan) {
                bestStart = runStart;
                bestSpan = slice->startAngle() + slice->angleSpan() - runStart;
            }
        }
        QImage image(fixture.Scene.sceneRect().size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        fixture.Scene.render(&painter, QRectF(image.rect()), fixture.Scene.sceneRect());
        painter.end();
        const QPointF centre = PieCentre(*fixture.Chart, *fixture.Series);
        const double radius = PieRadius(*fixture.Chart, *fixture.Series);
        for (const double part : {0.3, 0.5, 0.7}) {
            const double angle = (bestStart + bestSpan * part) * std::numbers::pi / 180.0;
            for (const double reach : {0.5, 0.7}) {
                const QPoint at = (centre + QPointF(std::sin(angle), -std::cos(angle)) * radius * reach).toPoint();
                const QColor seen = image.pixelColor(at);
                QVERIFY2(std::abs(seen.red() - others.red()) + std::abs(seen.green() - others.green()) +
                                 std::abs(seen.blue() - others.blue()) <
                             60,
                         qPrintable(QString("%1 at %2,%3, the others' colour %4")
                                        .arg(seen.name())
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(others.name())));
            }
        }
    }
};

QTEST_MAIN(PieChartTest)
#include "PieChartTest.moc"
