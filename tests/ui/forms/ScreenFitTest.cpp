// SPDX-License-Identifier: GPL-3.0-or-later
// Every window fits the screen it opens on. CTest runs this twice: on the headless screen of the
// other tests, where each fixed window has the size of its layout and no scroll bars, and on a
// 1024 x 768 screen at a scale factor of 2, where the main and results windows are larger than
// the screen: there they take the room there is and scroll, and every control can be scrolled
// into view. The window of what limits the return opens as wide as its widest row, within the
// screen, with no text of a row cut.
#include <memory>

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "LabelText.h"
#include "MainWindowFixture.h"
#include "SolvedOptimizer.h"
#include "forms/AboutDlg.h"
#include "forms/DisplayResults.h"
#include "forms/FundEditor.h"
#include "forms/HelpViewer.h"
#include "forms/HoldingsPreview.h"
#include "forms/Notes.h"
#include "forms/ReturnLimitsWindow.h"
#include "platform/Edit.h"
#include "platform/HelpRequest.h"
#include "portfolio/HelpTopics.h"

namespace {

QRect Room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Rows as long as the limits of a portfolio with long fund names get.
TLimitTexts LongLimits() {
    TLimitTexts texts;
    texts.Summary = "Your 40 % stocks share holds the return back most.";
    texts.Limits.push_back({"Your 40 % stocks share", "40 %", "binds",
                            "+0.04 percentage points of return for 1 more point of stocks (bonds cap binds)", "a"});
    for (int i = 0; i < 40; ++i) {
        const std::string name = "International Dividend Growth " + std::to_string(i);
        texts.Limits.push_back(
            {"Your $2,000.50 minimum in " + name, "$2,000.50", "does not bind", "$12,345 above its minimum", "b"});
    }
    texts.Limits.push_back({"Your $1,000 minimum in Zeta Tax-Exempt Municipal Bond Fd", "$1,000", "binds",
                            "a fall of less than 0.01 percentage points of return for $1,000 lower", "c"});
    return texts;
}

} // namespace

class ScreenFitTest : public QObject, public TMainWindowFixture {
    Q_OBJECT

    TSolvedOptimizer solved_{{{"Alpha", 3000.0L}, {"Beta", 1000.0L}}};
    TFundInfoList funds_;

    static void Show(QWidget& window) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The window lies within the screen's room; a fixed window whose page fits has the page's
    // size, one whose page does not fit scrolls every control of it into view.
    static void VerifyFits(QWidget& window) {
        QVERIFY2(Room().contains(window.frameGeometry()), qPrintable(QString("%1 at %2,%3 %4 x %5 on %6 x %7")
                                                                         .arg(window.objectName())
                                                                         .arg(window.x())
                                                                         .arg(window.y())
                                                                         .arg(window.frameGeometry().width())
                                                                         .arg(window.frameGeometry().height())
                                                                         .arg(Room().width())
                                                                         .arg(Room().height())));
        auto* scroll = window.findChild<QScrollArea*>("clientScroll");
        if (scroll == nullptr) {
            QCOMPARE(ClippedControls(window), QStringList());
            return;
        }
        QWidget* page = scroll->widget();
        const bool fits = page->width() <= scroll->width() && page->height() <= scroll->height();
        QCOMPARE(scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible(), !fits);
        if (fits) {
            QCOMPARE(scroll->size(), page->size());
            QCOMPARE(ClippedControls(window), QStringList());
            return;
        }
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(page) || (control->focusPolicy() & Qt::TabFocus) == 0) {
                continue;
            }
            scroll->ensureWidgetVisible(control, 0, 0);
            const QRect shown(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(control->objectName()));
        }
    }

private slots:
    void init() { QVERIFY(SetUpProfile()); }
    void cleanup() { TearDownWindow(); }

    void mainWindowFits() {
        QVERIFY(StartWindow());
        VerifyFits(*window_);
        // Tab brings the control it reaches into view.
        auto* scroll = window_->findChild<QScrollArea*>("clientScroll");
        C().mskInvested->setFocus();
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            const QRect shown(focus->mapTo(scroll->viewport(), QPoint(0, 0)), focus->size());
            QVERIFY2(scroll->viewport()->rect().intersects(shown), qPrintable(focus->objectName()));
        }
    }

    void resultsWindowFits() {
        TfrmDisplayResults results(nullptr);
        results.Optimizer = &solved_.Optimizer;
        Show(results);
        VerifyFits(results);
    }

    void dialogsFit() {
        TfrmFundEditor editor(nullptr, funds_, TFundEditorMode::Add, "");
        editor.FormActivate();
        Show(editor);
        VerifyFits(editor);
        TfrmNotes notes(nullptr);
        notes.NoteLines = {"A note"};
        Show(notes);
        VerifyFits(notes);
        TfrmAboutDlg about(nullptr);
        Show(about);
        VerifyFits(about);
        THoldingsPreview preview;
        preview.Rows.push_back({THoldingChange::New, "Harbor Total Market Index", "HTMIX", false, 0, 4977, {}, -1});
        TfrmHoldingsPreview holdings(nullptr, "statement.ofx", preview);
        Show(holdings);
        VerifyFits(holdings);
    }

    void helpViewerFits() {
        THelpFile file;
        QVERIFY(file.Read("<html><body><section id=\"topic-0\"><h1>Contents</h1><p>Text.</p></section></body></html>",
                          "help"));
        THelpViewer viewer(file);
        viewer.ShowTopic(nullptr, HelpTopics::Contents);
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QVERIFY(Room().contains(viewer.frameGeometry()));
    }

    // Each column is as wide as its widest text, the window as wide as the columns where the screen
    // has the room, and never wider than the screen.
    void limitsWindowFitsItsRowsAndTheScreen() {
        TfrmReturnLimits limits(nullptr, LongLimits());
        Show(limits);
        QVERIFY(Room().contains(limits.frameGeometry()));
        const QTreeWidget& list = *limits.lstLimits;
        const QFontMetrics metrics(list.font());
        int columns = 0;
        for (int column = 0; column < list.columnCount(); ++column) {
            int widest = 0;
            for (int row = 0; row < list.topLevelItemCount(); ++row) {
                widest = std::max(widest, metrics.horizontalAdvance(list.topLevelItem(row)->text(column)));
            }
            QVERIFY2(widest < list.columnWidth(column), qPrintable(QString("column %1").arg(column)));
            columns += list.columnWidth(column);
        }
        const bool roomForAll = columns + 60 < Room().width();
        QCOMPARE(list.horizontalScrollBar()->isVisible(), !roomForAll && list.horizontalScrollBar()->maximum() > 0);
        if (roomForAll) {
            QVERIFY(columns <= list.viewport()->width());
        }
        QCOMPARE(list.header()->sectionResizeMode(0), QHeaderView::Interactive); // the user may widen one
    }
};

QTEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
