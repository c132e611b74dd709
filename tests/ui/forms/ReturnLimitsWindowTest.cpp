// SPDX-License-Identifier: GPL-3.0-or-later
// The window "What Limits the Return", opened from the results window, held to what kestova-cli
// explain prints for the same portfolio: its sentence on top and one row per limit in explain's
// order, each row read out to a screen reader as explain's line, character for character.
#include <functional>
#include <memory>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "CliComparison.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "PortfolioFixtures.h"
#include "forms/DisplayResults.h"
#include "forms/ReturnLimitsWindow.h"
#include "portfolio/HelpTopics.h"
#include "portfolio/PortfolioFile.h"

namespace {

// A cap that the other shares cannot feed (bonds and cash hold nothing), a minimum under $1 that a
// step switches off, a minimum that binds and a fund that gets nothing.
void FillEdgeLimits(TPortfolioInfo& portfolio) {
    portfolio.Invested = 20000;
    portfolio.ToInvest = 5000;
    portfolio.Goal.Name = "Custom";
    SetGoal(portfolio, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "Growth Stock", 10.0, 100.0L, 0.0L, 0.0L, 0.5L);
    AddFund(portfolio, "Dull Stock", 6.0, 100.0L, 0.0L, 0.0L, 3000.0L);
    AddFund(portfolio, "Balanced", 7.0, 50.0L, 40.0L, 10.0L);
}

// $10,000 invested under a goal of one's own (not a preset's, which the window would set again).
void SetCustomGoal(TPortfolioInfo& portfolio, Extended stocks, Extended bonds, Extended cash) {
    portfolio.Invested = 10000;
    portfolio.Goal.Name = "Custom";
    SetGoal(portfolio, stocks, bonds, cash);
}

// A goal share of 0, a minimum exactly on its class's goal amount and a fund that takes a second
// class.
void FillZeroShare(TPortfolioInfo& portfolio) {
    SetCustomGoal(portfolio, 60.0L, 40.0L, 0.0L);
    AddFund(portfolio, "Stocks", 9.0, 100.0L, 0.0L, 0.0L, 6000.0L);
    AddFund(portfolio, "Bonds", 5.0, 0.0L, 100.0L, 0.0L, 1500.0L);
    AddFund(portfolio, "Mixed", 8.0, 60.0L, 30.0L, 10.0L);
}

// Goal 40/60/0: the optimum fills the stocks cap with Balanced beside the minimum of Dividend
// Growth and leaves $3,000 of the $10,000, which the analysis spreads.
void FillSpreadAfterOptimum(TPortfolioInfo& portfolio) {
    SetCustomGoal(portfolio, 40.0L, 60.0L, 0.0L);
    AddFund(portfolio, "Dividend Growth", 10.0, 100.0L, 0.0L, 0.0L, 1000.0L);
    AddFund(portfolio, "Balanced", 6.0, 50.0L, 50.0L, 0.0L, 500.0L);
}

// Runs steps in the next modal dialog of the given class once it is open, and closes it after
// them. Where a search of seconds decides when that is, the project's modal driver gives up too
// soon: this one looks at every turn of the event loop until the dialog is there.
template <typename Dialog>
void WhenOpensAtLast(QObject* context, std::function<void(Dialog&)> steps) {
    auto* look = new QTimer(context);
    QObject::connect(look, &QTimer::timeout, look, [look, steps = std::move(steps)] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            look->stop();
            look->deleteLater();
            QPointer<Dialog> open(dialog);
            steps(*dialog);
            if (open && open->isVisible()) {
                open->done(QDialog::Rejected);
            }
        }
    });
    look->start(0);
}

// What the window shows: its sentence, the note on money spread after the optimum (empty when it
// is hidden), and each row as a screen reader reads it and as its cells.
struct TShownLimits {
    QString Summary;
    QString Spread;
    QStringList Lines;
    QList<QStringList> Cells;
};

TShownLimits ShownLimits(const TfrmReturnLimits& window) {
    TShownLimits shown{
        window.lblSummary->text(), window.lblSpread->isVisibleTo(&window) ? window.lblSpread->text() : "", {}, {}};
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(window.lstLimits);
    QAccessibleTableInterface* table = tree != nullptr ? tree->tableInterface() : nullptr;
    for (int row = 0; row < window.lstLimits->topLevelItemCount(); ++row) {
        QAccessibleInterface* cell = table != nullptr ? table->cellAt(row, 0) : nullptr;
        shown.Lines << (cell != nullptr ? cell->text(QAccessible::Description) : QString("(no cell)"));
        QStringList cells;
        for (int column = 0; column < window.lstLimits->columnCount(); ++column) {
            cells << window.lstLimits->topLevelItem(row)->text(column);
        }
        shown.Cells << cells;
    }
    return shown;
}

} // namespace

class ReturnLimitsWindowTest : public QObject, public TMainWindowFixture {
    Q_OBJECT

    static QStringList ExplainLines(const QString& portfolio) {
        QByteArray errors;
        int status = -1;
        const QByteArray output = CliOutput({"explain", portfolio}, &errors, &status);
        return status == 0 ? QString::fromUtf8(output).split('\n')
                           : QStringList{"(explain failed)", QString::fromUtf8(errors)};
    }

    // Analyses the portfolio in the window and runs steps in the limits window that the results
    // window's Limits button opens; false when one of the two windows did not open.
    bool InLimitsWindow(const std::function<void(TfrmReturnLimits&)>& steps,
                        const std::function<void(TfrmDisplayResults&)>& openLimits) {
        auto opened = std::make_shared<bool>(false);
        // The offscreen platform leaves the main window active under the modal windows it opens:
        // each is made active as a window manager would, so that keys reach its focus.
        WhenModalOpens<TfrmDisplayResults>([&](TfrmDisplayResults& results) {
            QApplication::setActiveWindow(&results);
            QVERIFY(results.bitLimits->isEnabled());
            WhenModalOpens<TfrmReturnLimits>([&](TfrmReturnLimits& limits) {
                QApplication::setActiveWindow(&limits);
                *opened = true;
                steps(limits);
            });
            openLimits(results);
        });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton); // returns when the results window has closed
        return *opened;
    }

private slots:
    void init() { QVERIFY(SetUpProfile()); }
    void cleanup() { TearDownWindow(); }

    void rowsAreExplainsLines_data() {
        QTest::addColumn<TPortfolioFill>("fill");
        QTest::addColumn<bool>("spread"); // the optimum leaves money that the analysis spreads
        QTest::newRow("example") << TPortfolioFill() << false;
        QTest::newRow("cap without a step, minimum under $1") << TPortfolioFill(FillEdgeLimits) << false;
        QTest::newRow("zero share") << TPortfolioFill(FillZeroShare) << false;
        QTest::newRow("money spread after the optimum") << TPortfolioFill(FillSpreadAfterOptimum) << true;
        QTest::newRow("60 funds") << GeneratedCustom(60, 3) << false;
        QTest::newRow("300 funds, all with minimums") << GeneratedCustom(300, 1) << false;
        QTest::newRow("1,000 funds, minimums binding")
            << TPortfolioFill([](TPortfolioInfo& p) { ReadPortfolioFile(KESTOVA_BINDING_MINIMUMS, p); }) << false;
    }
    void rowsAreExplainsLines() {
        QFETCH(TPortfolioFill, fill);
        QFETCH(bool, spread);
        const QString portfolio = PortfolioFileOf(profile_->FilePath(QTest::currentDataTag() + QString(".prt")), fill);
        QVERIFY(!portfolio.isEmpty());
        const QStringList explain = ExplainLines(portfolio);
        QVERIFY2(explain.size() > 3 && explain[1].isEmpty() && explain.back().isEmpty(),
                 qPrintable(explain.join('\n')));
        QVERIFY(StartWindow({portfolio}));
        TShownLimits shown;
        QVERIFY(
            InLimitsWindow([&shown](TfrmReturnLimits& window) { shown = ShownLimits(window); },
                           [](TfrmDisplayResults& results) { QTest::mouseClick(results.bitLimits, Qt::LeftButton); }));
        QCOMPARE(shown.Summary, explain[0]);
        // explain prints the note on the spread as a paragraph of its own after the summary.
        const qsizetype firstLine = spread ? 4 : 2;
        QCOMPARE(shown.Spread, spread ? explain[2] : QString());
        QVERIFY(!spread || (shown.Spread.startsWith("The optimum places ") && explain[3].isEmpty()));
        QCOMPARE(shown.Lines, explain.mid(firstLine, explain.size() - firstLine - 1));
        // The cells are the parts of the line: which limit, its value, binds or not, and the effect
        // or the room, which the line states in full.
        for (qsizetype row = 0; row < shown.Cells.size(); ++row) {
            const QStringList& cells = shown.Cells[row];
            QVERIFY2(cells.size() == 4 && !cells[0].isEmpty() && !cells[1].isEmpty(), qPrintable(cells.join('|')));
            QVERIFY2(cells[2] == "binds" || cells[2] == "does not bind", qPrintable(cells[2]));
            QVERIFY2(shown.Lines[row].contains(cells[3]), qPrintable(cells.join('|') + " / " + shown.Lines[row]));
        }
    }

    // A search that takes seconds shows its progress in a window of its own, whose Cancel ends it:
    // no limits window opens, and the results window takes input again.
    void longSearchCanBeCancelled() {
        const QString portfolio =
            PortfolioFileOf(profile_->FilePath("slow.prt"), [](TPortfolioInfo& p) { FillSlowLimits(p, 2000); });
        QVERIFY(!portfolio.isEmpty());
        QVERIFY(StartWindow({portfolio}));
        bool cancelled = false;
        bool limitsOpened = true;
        WhenModalOpens<TfrmDisplayResults>([&](TfrmDisplayResults& results) {
            QApplication::setActiveWindow(&results);
            const std::shared_ptr<bool> limitsPending = WhenModalOpens<TfrmReturnLimits>([](TfrmReturnLimits&) {});
            WhenOpensAtLast<QProgressDialog>(&results, [&](QProgressDialog& progress) {
                QCOMPARE(progress.windowTitle(), QString("What Limits the Return"));
                QTRY_VERIFY(progress.value() > 0 && progress.value() < progress.maximum()); // it moves on
                auto* cancel = progress.findChild<QPushButton*>();
                QVERIFY(cancel != nullptr);
                QCOMPARE(cancel->text(), QString("Cancel"));
                QTest::mouseClick(cancel, Qt::LeftButton);
                QTRY_VERIFY(!progress.isVisible());
                cancelled = true;
            });
            QTest::mouseClick(results.bitLimits, Qt::LeftButton); // returns once the search has ended
            limitsOpened = !*limitsPending;
            *limitsPending = false;
            QVERIFY(results.isVisible());
            QVERIFY(results.bitLimits->isEnabled());
        });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        QVERIFY(cancelled);
        QVERIFY(!limitsOpened);
    }

    // Left to run, a search that shows its progress ends in the limits window, as explain's lines.
    void longSearchEndsInTheLimits() {
        const QString portfolio =
            PortfolioFileOf(profile_->FilePath("slow.prt"), [](TPortfolioInfo& p) { FillSlowLimits(p, 1200); });
        QVERIFY(!portfolio.isEmpty());
        const QStringList explain = ExplainLines(portfolio);
        QVERIFY2(explain.size() > 2400, qPrintable(explain.mid(0, 3).join('\n')));
        QVERIFY(StartWindow({portfolio}));
        bool progressShown = false;
        bool limitsShown = false;
        TShownLimits shown;
        WhenModalOpens<TfrmDisplayResults>([&](TfrmDisplayResults& results) {
            QApplication::setActiveWindow(&results);
            WhenOpensAtLast<QProgressDialog>(&results, [&](QProgressDialog&) {
                progressShown = true;
                WhenOpensAtLast<TfrmReturnLimits>(&results, [&](TfrmReturnLimits& window) {
                    limitsShown = true;
                    shown = ShownLimits(window);
                });
            });
            QTest::mouseClick(results.bitLimits, Qt::LeftButton); // returns when the limits window has closed
        });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        QVERIFY(limitsShown);
        QVERIFY(progressShown);
        QCOMPARE(shown.Summary, explain[0]);
        QCOMPARE(shown.Lines, explain.mid(2, explain.size() - 3));
    }

    // The results window's Limits button by Tab and Space, the rows by the arrow keys, F1 for the
    // window's own topic, and Escape back to the results.
    void keyboardReachesEveryRow() {
        QVERIFY(StartWindow({KESTOVA_EXAMPLE_PORTFOLIO}));
        QStringList visited;
        QString focusAfterTabs;
        bool helpKey = false;
        QVERIFY(InLimitsWindow(
            [&](TfrmReturnLimits& window) {
                QCOMPARE(QApplication::focusWidget(), window.lstLimits);
                for (int row = 0; row < window.lstLimits->topLevelItemCount(); ++row) {
                    visited << window.lstLimits->currentItem()->text(0);
                    QTest::keyClick(window.lstLimits, Qt::Key_Down);
                }
                QTest::keyClick(window.lstLimits, Qt::Key_F1);
                helpKey = helpTopics_ == std::vector<int>{HelpTopics::ReturnLimits};
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                focusAfterTabs = QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTRY_VERIFY(!window.isVisible());
            },
            [](TfrmDisplayResults& results) {
                results.bitOK->setFocus();
                QTest::keyClick(results.bitOK, Qt::Key_Tab); // no notes: Limits is next
                QCOMPARE(QApplication::focusWidget(), results.bitLimits);
                QTest::keyClick(results.bitLimits, Qt::Key_Space);
            }));
        QCOMPARE(visited,
                 QStringList({"Your 40 % stocks share", "Your 40 % bonds share", "Your 20 % cash share",
                              "Your $2,500 minimum in Blue Chip Equity", "Your $1,000 minimum in Treasury Money Market",
                              "Your $3,000 minimum in High Yield Bond", "The amount you invest"}));
        QVERIFY(helpKey);
        QCOMPARE(focusAfterTabs, QString("btnClose"));
    }
};

QTEST_MAIN(ReturnLimitsWindowTest)
#include "ReturnLimitsWindowTest.moc"
