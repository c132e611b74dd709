// The pie charts' own legend and Qt's hidden one: a filled series leaves no markers in the chart's
// legend, however often it is filled, and the drawn legend makes every line down to the chart's
// bottom edge while its frame still holds all of them.
#include <algorithm>
#include <memory>
#include <vector>

#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QPieSeries>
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
        FillPieSeries(*fixture.Series, slices, ColourPieSlice);
        TPieLegend legend(*fixture.Chart, true);
        legend.Fill(*fixture.Series, slices, QPointF(8, 9));

        const TLegendLines lines = LegendLines(*fixture.Chart);
        QVERIFY(lines.Labels.size() >= 2);
        const std::size_t made = lines.Labels.size();
        for (std::size_t i = 0; i < made; ++i) {
            QCOMPARE(lines.Labels[i]->text(), QString::fromStdString(slices[i].Label));
        }
        // The frame holds every slice's line, made or not.
        const double pitch = lines.Labels[1]->pos().y() - lines.Labels[0]->pos().y();
        const double padding = (lines.Frame.height() - pitch * count) / 2;
        QVERIFY(padding > 0);
        QVERIFY(legend.Bounds().contains(lines.Frame));
        auto lineTop = [&](std::size_t i) { return lines.Frame.top() + padding + pitch * double(i); };
        QVERIFY(lineTop(made - 1) < height);
        if (made < slices.size()) {
            QVERIFY(lineTop(made) >= height);
        }
    }
};

QTEST_MAIN(PieChartTest)
#include "PieChartTest.moc"
