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
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>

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
            FillPieSeries(*fixture.Series, Slices(count), ColourPieSlice);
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
        const TDrawnSlices drawn = FillPieSeries(*fixture.Series, slices, ColourPieSlice);
        TPieLegend legend(*fixture.Chart, true);
        legend.Fill(*fixture.Series, drawn, slices, QPointF(8, 9));

        const TLegendLines lines = LegendLines(*fixture.Chart);
        QVERIFY(lines.Labels.size() >= 2);
        const std::size_t made = lines.Labels.size();
        const bool cut = made < slices.size();
        const std::size_t named = cut ? made - 1 : made;
        for (std::size_t i = 0; i < named; ++i) {
            QCOMPARE(lines.Labels[i]->text(), QString::fromStdString(slices[i].Label));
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
        const TDrawnSlices drawn = FillPieSeries(*fixture.Series, slices, ColourPieSlice, radius);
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

    // A thousand funds, a few of them large: the marks that are drawn meet neither each other nor
    // the chart's edge, the large funds keep theirs, and many small ones go without.
    void crowdedMarksStandApart() {
        std::vector<TPieSlice> slices;
        for (int i = 0; i < 1000; ++i) {
            const bool large = i % 250 == 0;
            const std::string share = large ? "20%" : "0%";
            slices.push_back({Extended(large ? 20000 : 80), "Fund " + std::to_string(i), share, share});
        }
        TChartFixture fixture(QSizeF(385, 177));
        fixture.Chart->layout()->activate();
        const TDrawnSlices drawn =
            FillPieSeries(*fixture.Series, slices, ColourPieSlice, PieRadius(*fixture.Chart, *fixture.Series));
        TPieMarks marks(*fixture.Chart);
        const QRectF inside(3, 3, 379, 171);
        marks.Fill(*fixture.Series, drawn, slices, TMarkRoom{inside, QRectF(), 0});
        const QStringList texts = marks.Texts();
        const std::vector<QRectF> boxes = marks.Boxes();
        QVERIFY(texts.size() < 100);
        QVERIFY(texts.count("20%") == 4);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            QVERIFY2(inside.contains(boxes[i]), qPrintable(texts[qsizetype(i)]));
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                QVERIFY2(!boxes[i].adjusted(-1, 0.5, 1, -0.5).intersects(boxes[j]), // apart, not run together
                         qPrintable(QString("%1 and %2").arg(i).arg(j)));
            }
        }
    }
};

QTEST_MAIN(PieChartTest)
#include "PieChartTest.moc"
