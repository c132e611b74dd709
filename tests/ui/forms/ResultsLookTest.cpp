// SPDX-License-Identifier: GPL-3.0-or-later
// How the results window reads, on screen and to a screen reader: the split figures whole and
// clear of their captions, the details header over the list inside its group, distinct slice
// colours in the order of the legend, the names a screen reader gives, and the print preview
// opening large at page width, F1 in it opening its topic.
#include <algorithm>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "LabelText.h"
#include "ModalDriver.h"
#include "SolvedOptimizer.h"
#include "forms/DisplayResults.h"
#include "forms/Notes.h"
#include "forms/PieChart.h"
#include "forms/ReportForm.h"
#include "platform/HeaderStrip.h"
#include "platform/HelpRequest.h"
#include "platform/SortedList.h"
#include "portfolio/HelpTopics.h"

namespace {

// The caption beside a split figure: the label of its group on the figure's row.
QLabel* CaptionBeside(const QLabel& value) {
    // Widget positions are relative to the parent, so the row test compares like with like only
    // for labels placed directly in the figure's group. The tops must be equal to the pixel. The
    // first match in child order wins, not the nearest one, so a row must have a single non-empty
    // label to the right of its figure.
    for (QLabel* label : value.parentWidget()->findChildren<QLabel*>()) {
        if (label != &value && label->geometry().top() == value.geometry().top() && !label->text().isEmpty() &&
            label->x() > value.x()) {
            return label;
        }
    }
    // Null lets the caller fail with the figure's object name in the message.
    return nullptr;
}

} // namespace

// Most tests here solve a small portfolio, give the window a pointer to the optimizer and only
// then show it, since the labels, list and chart are read straight after show(). The optimizer is
// declared before the window and so outlives it. The preview tests go through FillReport instead,
// and inspect the dialog from a callback while Preview runs. The tests share no members; the help
// handler is the one global they set.
class ResultsLookTest : public QObject {
    Q_OBJECT

private slots:
    // A whole split in one class: "100.0%" in bold is the widest figure there is.
    void splitFiguresStandWholeBeforeTheirCaptions() {
        TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
        // The solved figures are overwritten before the window gets the optimizer, to force the
        // widest text whatever the fixture solves to.
        solved.Optimizer.ActualStocks = 100.0L;
        solved.Optimizer.ActualBonds = 0.0L;
        solved.Optimizer.Portfolio.Goal.Stocks = 100.0L;
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        // Makes sure the forced figure reached its label; with a narrower one the checks below
        // could pass without testing the widest case.
        QCOMPARE(form.lblActualStocks->text(), QString("100.0%"));
        for (QLabel* value : {form.lblActualStocks, form.lblActualBonds, form.lblActualCash, form.lblDesiredStocks,
                              form.lblDesiredBonds, form.lblDesiredCash}) {
            const QLabel* caption = CaptionBeside(*value);
            QVERIFY2(caption != nullptr, qPrintable(value->objectName()));
            const QRect text = LabelTextRect(*value);
            QVERIFY2(value->geometry().contains(text), qPrintable(value->objectName())); // not clipped
            // QRect::right() is the last pixel inside the rectangle, so a text ending at pixel 50
            // needs its caption at 53 or further: two clear pixels between them.
            QVERIFY2(text.right() + 2 < caption->x(), qPrintable(value->objectName()));
        }
    }

    void detailsHeaderIsTheListsWidthInsideItsGroup() {
        TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        THeaderStrip& header = *form.hdrDetails;
        QCOMPARE(header.width(), form.lstDetails->width());
        QCOMPARE(header.length(), header.width()); // the sections reach the list's right edge
        auto* group = qobject_cast<QGroupBox*>(header.parentWidget());
        QVERIFY(group != nullptr);
        QVERIFY(header.y() > group->contentsRect().top()); // below the title and its frame line
        // The header and the list share one row of pixels, so their borders fall together. A
        // header at y 20 with height 18 covers rows 20 to 37, and the list must start at 37.
        QCOMPARE(form.lstDetails->y(), header.y() + header.height() - 1);
        QVERIFY(form.lstDetails->geometry().bottom() < group->contentsRect().bottom());
    }

    // Five funds: every slice in its own colour, clearly apart from the others, and the legend's
    // swatches in the same colours in the same order.
    void slicesHaveDistinctColoursInTheLegendsOrder() {
        TSolvedOptimizer solved({{"A", 500.0L}, {"B", 400.0L}, {"C", 300.0L}, {"D", 200.0L}, {"E", 100.0L}});
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        const QList<QPieSlice*> slices = form.pieSeries->slices();
        QCOMPARE(slices.size(), 5);
        for (int i = 0; i < slices.size(); ++i) {
            for (int j = i + 1; j < slices.size(); ++j) {
                const QColor a = slices[i]->brush().color();
                const QColor b = slices[j]->brush().color();
                // The sum of the differences in the three channels, from 0 to 765. Two colours 30
                // apart in each channel reach exactly 90 and fail; 31 apart in each pass with 93.
                const int distance =
                    std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
                QVERIFY2(distance > 90, qPrintable(QString("slices %1 and %2").arg(i).arg(j)));
            }
        }
        // The scene lists its items by stacking, not by place, so the swatches are sorted from top
        // to bottom before they are compared with the slices.
        std::vector<std::pair<double, QColor>> byTop;
        for (QGraphicsItem* item : form.chartPortfolio->scene()->items()) {
            auto* rect = dynamic_cast<QGraphicsRectItem*>(item);
            // A swatch is told from the other rectangles by having a rectangle as its parent. Its
            // top is read from its own rectangle, so the order holds as long as swatches are
            // placed by their rectangles and not by moving the items.
            if (rect != nullptr && dynamic_cast<QGraphicsRectItem*>(rect->parentItem()) != nullptr) {
                byTop.emplace_back(rect->rect().top(), rect->brush().color());
            }
        }
        // Guards the filter above as well as the legend: another nested rectangle in the scene
        // would change the count.
        QCOMPARE(byTop.size(), std::size_t(5));
        // Compares the tops alone, as QColor has no ordering for the pair's own comparison to use.
        std::sort(byTop.begin(), byTop.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(byTop[std::size_t(i)].second, slices[i]->brush().color());
        }
    }

    // A thousand funds, a few large: the marks stand apart, none run into another, and the legend
    // ends with the number of funds it does not name; the list holds every fund.
    void aThousandFundsStayReadable() {
        std::vector<std::pair<std::string, Extended>> funds;
        funds.reserve(1000);
        for (int i = 0; i < 1000; ++i) {
            // Funds 0, 200, 400, 600 and 800 get $40,000, about 5 % each of the $797,000 total;
            // the others get $101 to $1,099, at most 0.14 %. The number in the name starts at
            // 1000, so all names are equally long.
            funds.emplace_back("Fund " + std::to_string(1000 + i), i % 200 == 0 ? 40000.0L : 100.0L + i);
        }
        TSolvedOptimizer solved(funds);
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        QCOMPARE(form.lstDetails->RowCount(), 1000);
        std::vector<QRectF> marks;
        QStringList legend;
        for (QGraphicsItem* item : form.chartPortfolio->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
                // Legend texts hang from a rectangle, as its swatches do; any other simple text in
                // the scene counts as a mark of the pie.
                if (dynamic_cast<QGraphicsRectItem*>(text->parentItem()) != nullptr) {
                    legend << text->text();
                } else {
                    // Each text's bounding box is in its own coordinates, so it is mapped to the
                    // scene before boxes are compared.
                    marks.push_back(text->mapRectToScene(text->boundingRect()));
                }
            }
        }
        QVERIFY(!marks.empty());
        QVERIFY(marks.size() < 100);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            for (std::size_t j = i + 1; j < marks.size(); ++j) {
                // The box is widened by one unit at each side and trimmed by half a unit above and
                // below: marks on one line need a gap, while marks on neighbouring lines may
                // touch.
                QVERIFY2(!marks[i].adjusted(-1, 0.5, 1, -0.5).intersects(marks[j]),
                         qPrintable(QString("marks %1 and %2").arg(i).arg(j)));
            }
        }
        QVERIFY(legend.size() > 2);
        // One legend line is the count itself, the others name a fund each. With 12 lines, 11
        // funds are named and the count must read "and 989 more".
        QVERIFY(legend.contains(QString("and %1 more").arg(1000 - (legend.size() - 1))));
        QVERIFY(form.pieSeries->count() < 1000); // the thin slices drawn together
    }

    void screenReaderNames_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The empty description is compared too, so the list must give none; it also skips the
        // check for a caption.
        QTest::newRow("details list") << "lstDetails"
                                      << "Investment Details"
                                      << "";
        QTest::newRow("goal") << "lblGoal"
                              << "Growth"
                              << "Allocation Goal";
        QTest::newRow("amount") << "lblAmount"
                                << "$4,000"
                                << "Amount Invested";
        QTest::newRow("return") << "lblReturn"
                                << "8.4%"
                                << "Maximum Return";
        // The three actual figures add up to 100.1: each is expected as its own label shows it,
        // with no adjustment to make the sum 100.
        QTest::newRow("actual stocks") << "lblActualStocks"
                                       << "79.8%"
                                       << "Stocks";
        QTest::newRow("actual bonds") << "lblActualBonds"
                                      << "20.3%"
                                      << "Bonds";
        QTest::newRow("actual cash") << "lblActualCash"
                                     << "0.0%"
                                     << "Cash";
        QTest::newRow("desired stocks") << "lblDesiredStocks"
                                        << "80.0%"
                                        << "Stocks";
        QTest::newRow("desired bonds") << "lblDesiredBonds"
                                       << "20.0%"
                                       << "Bonds";
        QTest::newRow("desired cash") << "lblDesiredCash"
                                      << "0.0%"
                                      << "Cash";
    }

    void screenReaderNames() {
        QFETCH(QString, widget);
        QFETCH(QString, name);
        QFETCH(QString, description);
        TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        // The widget column holds object names, so renaming a widget in the window breaks its row
        // here.
        auto* target = form.findChild<QWidget*>(widget);
        QVERIFY(target != nullptr);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(target);
        QVERIFY(spoken != nullptr);
        QCOMPARE(spoken->text(QAccessible::Name), name);
        QCOMPARE(spoken->text(QAccessible::Description), description);
        if (!description.isEmpty()) { // the caption is the value's label
            bool labelled = false;
            // Other relations may be present; one label whose spoken name is the caption is
            // enough.
            for (const auto& [other, relation] : spoken->relations(QAccessible::Label)) {
                labelled = labelled || other->text(QAccessible::Name) == description;
            }
            QVERIFY(labelled);
        }
    }

    void notesTextIsNamedByItsWindow() {
        TfrmNotes notes(nullptr);
        notes.show();
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(notes.richNotes);
        QCOMPARE(spoken->text(QAccessible::Name), notes.windowTitle());
        // Pins the wording, since two empty strings would satisfy the comparison above.
        QCOMPARE(spoken->text(QAccessible::Name), QString("Kestova! Notes"));
    }

    // The preview's tool bar shows every button it keeps, print and page setup among them, and
    // has none hidden behind its extension button.
    void previewToolBarShowsEveryButton() {
        TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
        TfrmReport report;
        FillReport(report, solved.Optimizer);
        QStringList cut;
        QStringList shown;
        // Registered before Preview, which does not return until the dialog is done. A failed
        // check in the callback leaves only the callback, and the test goes on after Preview.
        WhenModalOpens<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            auto* bar = preview.findChild<QToolBar*>();
            QVERIFY(bar != nullptr);
            for (QAction* action : bar->actions()) {
                QWidget* widget = bar->widgetForAction(action);
                if (!action->isVisible() || action->isSeparator() || widget == nullptr) {
                    continue;
                }
                shown << action->text();
                // A button's geometry is in the bar's coordinates, as is the bar's rect(), so one
                // that is even partly outside counts as cut.
                if (!widget->isVisible() || !bar->rect().contains(widget->geometry())) {
                    cut << action->text();
                }
            }
            // Qt's own object name for the button that opens the tools a bar has no room for.
            for (const QWidget* button : bar->findChildren<QToolButton*>("qt_toolbar_ext_button")) {
                if (button->isVisible()) {
                    cut << "the extension button";
                }
            }
        });
        report.Preview(nullptr);
        QCOMPARE(cut, QStringList());
        // Order counts. This also fails if the callback never ran, which the empty list of cut
        // buttons would not show.
        QCOMPARE(shown, QStringList({"Fit width", "Fit page", "", "Zoom out", "Zoom in", "Page setup", "Print"}));
    }

    // The preview opens at least three quarters of the screen high, the page as wide as the view.
    void previewOpensLargeAtPageWidth() {
        TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
        TfrmReport report;
        FillReport(report, solved.Optimizer);
        QSize size;
        // No zoom mode has the value -1, so the test fails if the callback never sets it.
        int zoom = -1;
        std::vector<int> topics;
        // The handler is global and refers to a local vector, so it must be cleared before this
        // test ends.
        HelpRequest::SetHandler([&topics](QWidget*, int topic) { topics.push_back(topic); });
        WhenModalOpens<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
            size = preview.size();
            zoom = int(preview.findChild<QPrintPreviewWidget*>()->zoomMode());
            // The key press needs an active window to have a focus widget; without one it goes to
            // the dialog itself.
            QVERIFY(QTest::qWaitForWindowActive(&preview));
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &preview,
                            Qt::Key_F1);
        });
        report.Preview(nullptr);
        HelpRequest::SetHandler({});
        // One press must give exactly one request; a second one for the same topic would fail too.
        QCOMPARE(topics, std::vector<int>({HelpTopics::Preview}));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Multiplied out to avoid rounding: on 1040 available pixels the preview needs 780, as 780
        // * 4 equals 1040 * 3.
        QVERIFY2(size.height() * 4 >= screen.height() * 3, qPrintable(QString::number(size.height())));
        QVERIFY(size.width() <= screen.width());
        QCOMPARE(zoom, int(QPrintPreviewWidget::FitToWidth));
    }
};

QTEST_MAIN(ResultsLookTest)
#include "ResultsLookTest.moc"
