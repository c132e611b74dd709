// SPDX-License-Identifier: GPL-3.0-or-later
// The plan of a portfolio that holds something, from the main window's analyze button: the results
// window's plan (rows, split, money not placed), Copy Trades, the limits window's holdings, and the
// message of a class already over its cap in Buy only.
#include <functional>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "PortfolioFixtures.h"
#include "forms/DisplayResults.h"
#include "forms/Main.h"
#include "forms/PlanPanel.h"
#include "forms/ReturnLimitsWindow.h"
#include "platform/Application.h"
#include "platform/MessageBoxes.h"
#include "platform/SortedList.h"

namespace {

using TChange = std::function<void(TPortfolioInfo&)>;

// What the results window showed of the plan.
struct TShownPlan {
    bool Opened = false;
    QStringList Rows;  // "name held trade after", in the list's order of names
    QStringList Split; // "before after goal" of stocks, bonds, cash
    QString NotPlaced;
    QString Clipboard;  // after Copy Trades
    QStringList Limits; // the limits window's rows of holdings
};

} // namespace

Q_DECLARE_METATYPE(TChange)

class PlanWindowTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    void SetPortfolio(const TChange& change) {
        FillPlanExample(window_->Portfolio());
        change(window_->Portfolio());
        window_->Portfolio().TakeInvestedFromHoldings();
        window_->ShowPortfolio();
    }

    // Presses Alt+K; in the results window, reads the plan, copies the trades and opens the limits.
    TShownPlan Analyze() {
        auto shown = std::make_shared<TShownPlan>();
        const auto pending = WhenModalOpens<TfrmDisplayResults>([shown](TfrmDisplayResults& form) {
            shown->Opened = true;
            if (form.grpPlan == nullptr) {
                return;
            }
            const TPlanPanel& plan = *form.grpPlan;
            for (int i = 0; i < plan.lstPlan->RowCount(); ++i) {
                const TListRow& row = *plan.lstPlan->Row(i);
                shown->Rows << QStringList{row.Caption(), row.SubItem(0), row.SubItem(1), row.SubItem(2)}.join(' ');
            }
            for (const auto& figures : plan.lblSplit) {
                shown->Split << QStringList{figures[0]->text(), figures[1]->text(), figures[2]->text()}.join(' ');
            }
            shown->NotPlaced = plan.lblNotPlaced->text();
            QTest::mouseClick(plan.bitCopyTrades, Qt::LeftButton);
            shown->Clipboard = QGuiApplication::clipboard()->text();
            const auto limits = WhenModalOpens<TfrmReturnLimits>([shown](TfrmReturnLimits& window) {
                for (int row = 0; row < window.lstLimits->topLevelItemCount(); ++row) {
                    const QString limit = window.lstLimits->topLevelItem(row)->text(0);
                    if (limit.startsWith("Your holding")) {
                        shown->Limits << limit + ": " + window.lstLimits->topLevelItem(row)->text(3);
                    }
                }
                window.close();
            });
            QTest::mouseClick(form.bitLimits, Qt::LeftButton);
            *limits = false;
            form.close();
        });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        *pending = false;
        return *shown;
    }

    static QStringList Texts() {
        QStringList texts;
        for (const TShownMessageBox& box : TMessageBoxes::Shown()) {
            texts << box.Text;
        }
        return texts;
    }

private slots:
    void init() { QVERIFY(SetUpWindow()); }
    void cleanup() { TearDownWindow(); }

    void showsThePlanAndCopiesItsTrades_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("stocks");
        QTest::addColumn<QString>("trades");
        QTest::addColumn<QStringList>("limits");
        // Every cap reached by buying; the unticked Growth Fund kept at its $2,000, its money
        // counted in the stocks cap. Its holding binds, and selling it (entirely, as it is not
        // ticked) gives up its 12 % for the Stock Index's 10 %.
        QTest::newRow("buy only") << TChange([](TPortfolioInfo&) {})
                                  << QStringList{"Bond Index $10,000 Buy $7,100 $17,100",
                                                 "Growth Fund $2,000 Keep $2,000",
                                                 "Money Market $5,000 Buy $700 $5,700",
                                                 "Stock Index $30,000 Buy $2,200 $32,200"}
                                  << "68.1% 60.0% 60.0%"
                                  << "Buy $7,100 of Bond Index\nBuy $2,200 of Stock Index\nBuy $700 of Money Market\n"
                                  << QStringList{
                                         "Your holding of $30,000 in Stock Index: $2,200 bought on top of the holding",
                                         "Your holding of $10,000 in Bond Index: $7,100 bought on top of the holding",
                                         "Your holding of $5,000 in Money Market: $700 bought on top of the holding",
                                         "Your holding of $2,000 in Growth Fund: -0.07 percentage points of return "
                                         "for selling allowed in Growth Fund"};
        // The Stock Index above its cap is sold down to it, the unticked Growth Fund sold entirely;
        // no holding is a limit.
        QTest::newRow("sell allowed") << TChange([](TPortfolioInfo& p) {
            p.PlanMode = TPlanMode::SellAllowed;
            p.Funds.Items(0).Held = 40000;
            p.ToInvest = 0;
        })
                                      << QStringList{"Bond Index $10,000 Buy $7,100 $17,100",
                                                     "Growth Fund $2,000 Sell $2,000 $0",
                                                     "Money Market $5,000 Buy $700 $5,700",
                                                     "Stock Index $40,000 Sell $5,800 $34,200"}
                                      << "73.7% 60.0% 60.0%"
                                      << "Sell $5,800 of Stock Index\nSell $2,000 of Growth Fund\n"
                                         "Buy $7,100 of Bond Index\nBuy $700 of Money Market\n"
                                      << QStringList{};
        // The Money Market's $700 is below the smallest buy: kept at $5,000, and the cash cap's
        // $700 goes to the two other buys in proportion to them, as the limits window says too.
        // Selling the Money Market, kept at its holding, sells all of it, and no other fund may take
        // its cash: the return on the whole total loses its 3 % on $5,000 (the mean over the money
        // placed alone would rise by 0.51 points).
        QTest::newRow("smallest buy")
            << TChange([](TPortfolioInfo& p) { p.SmallestBuy = 1000; })
            << QStringList{"Bond Index $10,000 Buy $7,634 $17,634", "Growth Fund $2,000 Keep $2,000",
                           "Money Market $5,000 Keep $5,000", "Stock Index $30,000 Buy $2,366 $32,366"}
            << "68.1% 60.3% 60.0%"
            << "Buy $7,634 of Bond Index\nBuy $2,366 of Stock Index\n"
            << QStringList{"Your holding of $30,000 in Stock Index: $2,366 bought on top of the holding",
                           "Your holding of $10,000 in Bond Index: $7,634 bought on top of the holding",
                           "Your holding of $5,000 in Money Market: -0.26 percentage points of return "
                           "for selling allowed in Money Market",
                           "Your holding of $2,000 in Growth Fund: -0.07 percentage points of "
                           "return for selling allowed in Growth Fund"};
    }
    void showsThePlanAndCopiesItsTrades() {
        QFETCH(TChange, change);
        QFETCH(QStringList, rows);
        QFETCH(QString, stocks);
        QFETCH(QString, trades);
        QFETCH(QStringList, limits);
        SetPortfolio(change);
        const TShownPlan shown = Analyze();
        QVERIFY(shown.Opened);
        QCOMPARE(shown.Rows, rows);
        QCOMPARE(shown.Split.value(0), stocks);
        QCOMPARE(shown.NotPlaced, QString("Not placed: $0"));
        QCOMPARE(shown.Clipboard, trades);
        QCOMPARE(shown.Limits, limits);
    }

    // The plan may hold more funds than its list shows: Tab reaches the list after Disclaimer and
    // before Copy Trades, and the arrow keys go through its rows.
    void planListIsReachedByTheKeyboard() {
        SetPortfolio([](TPortfolioInfo&) {});
        auto reached = std::make_shared<QStringList>();
        auto lastRow = std::make_shared<int>(-1);
        const auto pending = WhenModalOpens<TfrmDisplayResults>([reached, lastRow](TfrmDisplayResults& form) {
            QVERIFY(form.grpPlan != nullptr);
            form.bitDisclaimer->setFocus();
            QTRY_VERIFY(form.bitDisclaimer->hasFocus());
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                *reached << QApplication::focusWidget()->objectName();
            }
            TSortedList& list = *form.grpPlan->lstPlan;
            list.setFocus();
            QTRY_VERIFY(list.hasFocus());
            QTest::keyClick(&list, Qt::Key_End);
            *lastRow = list.currentIndex().row();
        });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        *pending = false;
        QCOMPARE(*reached, (QStringList{"lstPlan", "bitCopyTrades"}));
        QCOMPARE(*lastRow, 3);
    }

    void classOverItsCapHasNoPlan_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QString>("message");
        // $42,000 of stocks held against 60 % of $57,000; 60 % of $70,000 takes them.
        QTest::newRow("least contribution")
            << TChange([](TPortfolioInfo& p) {
                   p.Funds.Items(0).Held = 40000;
                   p.ToInvest = 0;
               })
            << "What you hold already puts $42,000 in stocks, $7,800 more than your 60 % stocks share of $34,200 "
               "allows.\nThere is no plan that only buys. With $13,000 still to invest (in place of $0) there is "
               "one; or allow selling.";
        QTest::newRow("none") << TChange([](TPortfolioInfo& p) { SetGoal(p, 60.0L, 40.0L, 0.0L); })
                              << "What you hold already puts $5,000 in cash, $5,000 more than your 0 % cash share of "
                                 "$0 allows.\nThere is no plan that only buys. No amount to invest up to $9,999,999 "
                                 "gives one: allow selling, or change the goal.";
    }
    void classOverItsCapHasNoPlan() {
        QFETCH(TChange, change);
        QFETCH(QString, message);
        SetPortfolio(change);
        QVERIFY(!Analyze().Opened);
        QCOMPARE(Texts(), QStringList{message});
    }
};

// The program's own application object, which the window runs under.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    PlanWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PlanWindowTest.moc"
