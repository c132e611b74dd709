// SPDX-License-Identifier: GPL-3.0-or-later
// The caps typed on the main window and analysed with its button: the results window's line of
// the caps and how close the plan comes to them, the limits window's rows of both caps, and the
// message of a cap the ticked funds cannot fill.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "PortfolioFixtures.h"
#include "forms/DisplayResults.h"
#include "forms/Main.h"
#include "forms/ReturnLimitsWindow.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/MessageBoxes.h"
#include "platform/SpinEdit.h"

namespace {

// What the results window and its limits window showed.
struct TShownCaps {
    bool Opened = false;
    QString Caps;       // the results window's line of the caps
    QStringList Limits; // the limits window's rows of the caps: "limit: effect or room"
};

} // namespace

class CapsWindowTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    // $10,000, all in stocks: X at 10 % (score 6), Y at 5 % (score 2), Z at 8 % (score 4).
    void ShowThreeStockFunds() {
        TPortfolioInfo& portfolio = window_->Portfolio();
        portfolio.Invested = 10000;
        portfolio.Goal.Name = "Custom";
        SetGoal(portfolio, 100, 0, 0);
        AddFund(portfolio, "X", 10.0, 100, 0, 0);
        AddFund(portfolio, "Y", 5.0, 100, 0, 0);
        AddFund(portfolio, "Z", 8.0, 100, 0, 0);
        const int scores[] = {6, 2, 4};
        for (int i = 0; i < 3; ++i) {
            portfolio.Funds.Items(i).RiskScore = scores[i];
        }
        window_->ShowPortfolio();
    }

    // Presses a label's access key and types over the field it reaches.
    void TypeCap(Qt::Key key, QWidget* field, const QString& text) {
        QTest::keyClick(window_.get(), key, Qt::AltModifier);
        QTRY_VERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Backspace);
        QTest::keyClicks(focus, text);
    }

    // Clicks the analyze button; in the results window reads the caps and opens the limits.
    TShownCaps Analyze() {
        auto shown = std::make_shared<TShownCaps>();
        const auto pending = WhenModalOpens<TfrmDisplayResults>([shown](TfrmDisplayResults& form) {
            shown->Opened = true;
            if (form.lblCaps != nullptr) {
                shown->Caps = form.lblCaps->text();
            }
            const auto limits = WhenModalOpens<TfrmReturnLimits>([shown](TfrmReturnLimits& window) {
                for (int row = 0; row < window.lstLimits->topLevelItemCount(); ++row) {
                    const QTreeWidgetItem& item = *window.lstLimits->topLevelItem(row);
                    if (item.text(0).contains("cap")) {
                        shown->Limits << item.text(0) + ": " + item.text(3);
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

private slots:
    void init() { QVERIFY(SetUpWindow()); }
    void cleanup() { TearDownWindow(); }

    // The risk cap holds X to Y's amount, the fund cap Z to 40 %: X and Y 30 % each.
    void showsBothCapsAndWhatEachIsWorth() {
        ShowThreeStockFunds();
        TypeCap(Qt::Key_O, C().spinMaxFundShare, "40");
        TypeCap(Qt::Key_R, C().editMaxAverageRisk, "4");
        const TShownCaps shown = Analyze();
        QVERIFY(shown.Opened);
        QCOMPARE(shown.Caps, QString("At most in one fund: 40 % (largest 40.0 %)     "
                                     "Average risk at most: 4.0 (plan 4.00)"));
        QCOMPARE(shown.Limits,
                 QStringList({"Your 40 % cap on one fund's share: +0.01 percentage points of return for a cap on "
                              "one fund's share 1 point higher",
                              "Your cap of 4.0 on the average risk: +0.13 percentage points of return for a cap "
                              "on the average risk 0.1 higher"}));
        QVERIFY(TMessageBoxes::Shown().empty());
    }

    // Without caps the results window has no line for them.
    void noCapsNoLine() {
        ShowThreeStockFunds();
        const TShownCaps shown = Analyze();
        QVERIFY(shown.Opened);
        QVERIFY(shown.Caps.isEmpty());
        QVERIFY(shown.Limits.isEmpty());
    }

    // Three ticked funds cannot hold all of the money at 30 % each: refused before any solving.
    void refusesACapTheFundsCannotFill() {
        ShowThreeStockFunds();
        TypeCap(Qt::Key_O, C().spinMaxFundShare, "30");
        QVERIFY(!Analyze().Opened);
        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        QCOMPARE(TMessageBoxes::Shown().front().Text,
                 QString("The 30 % cap on one fund's share needs at least 4 ticked funds to hold the whole amount,\n"
                         "but 3 are ticked. Tick more funds or raise the cap."));
    }
};

// The program's own application object, which the window runs under.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    CapsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CapsWindowTest.moc"
