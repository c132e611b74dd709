// An analysis that raises an error, in the program's own application object: the error box says
// the error's message, the window goes on, and the portfolio, Modified and the controls are as
// they were before the click (no Epsilon for a zero goal share, no amounts taken from the fields).
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "ModalDriver.h"
#include "PortfolioDifference.h"
#include "PortfolioFixtures.h"
#include "forms/DisplayResults.h"
#include "forms/Main.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/HelpRequest.h"
#include "platform/MessageBoxes.h"
#include "platform/RadioButton.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"

using TSpoil = std::function<void(TPortfolioInfo&)>;
Q_DECLARE_METATYPE(TSpoil)

class MainAnalyzeErrorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfrmMain> window_;

    const TMainControls& C() const { return window_->Controls(); }

    // What the window shows.
    QStringList Shown() const {
        QStringList shown = {window_->windowTitle(), C().mskInvested->text(), C().mskToInvest->text(),
                             C().spinStocks->Text(), C().spinBonds->Text(),   C().spinCash->Text()};
        for (TRadioButton* button : C().GoalButtons()) {
            shown << (button->isChecked() ? "checked" : "-");
        }
        for (int i = 0; i < C().lstFunds->RowCount(); ++i) {
            shown << C().lstFunds->Row(i)->Caption();
        }
        return shown;
    }

    // Clicks the analyze button; true when the results window opened (it is closed at once).
    bool Analyze() {
        auto opened = std::make_shared<bool>(false);
        const auto pending = WhenModalOpens<TfrmDisplayResults>([opened](TfrmDisplayResults&) { *opened = true; });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        *pending = false;
        return *opened;
    }

private slots:
    void init() {
        TMessageBoxes::SetScripted(true);
        window_ = std::make_unique<TfrmMain>();
        HelpRequest::SetHandler(nullptr);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() {
        window_.reset();
        TMessageBoxes::SetScripted(false);
    }

    void errorIsShownAndChangesNothing_data() {
        QTest::addColumn<TSpoil>("spoil");
        QTest::addColumn<TSpoil>("repair");
        // Raised by the optimizer, after the zero cash share of Growth has been replaced.
        QTest::newRow("huge return") << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(0).Return = 1e308; })
                                     << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(0).Return = 9.0; });
        QTest::newRow("NaN return") << TSpoil([](TPortfolioInfo& p) {
            p.Funds.Items(1).Return = std::numeric_limits<double>::quiet_NaN();
        }) << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(1).Return = 5.0; });
        // Raised by CheckMinimums: the fund's stocks part of its minimum.
        QTest::newRow("huge share with a minimum")
            << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(0).Allocation.Stocks = LargestReal6(); })
            << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(0).Allocation.Stocks = 100.0L; });
    }
    void errorIsShownAndChangesNothing() {
        QFETCH(TSpoil, spoil);
        QFETCH(TSpoil, repair);
        TPortfolioInfo& portfolio = window_->Portfolio();
        portfolio.Invested = 10000;
        portfolio.Goal.Name = "Growth";
        SetGoal(portfolio, 80.0L, 20.0L, 0.0L);
        AddFund(portfolio, "Stock Index", 9.0, 100.0L, 0.0L, 0.0L, 500.0L);
        AddFund(portfolio, "Bond Index", 5.0, 0.0L, 100.0L, 0.0L);
        spoil(portfolio);
        window_->ShowPortfolio();
        // An edit the click would collect: the portfolio still holds 10000.
        C().mskToInvest->setFocus();
        QTest::keyClicks(C().mskToInvest, "2500");
        TPortfolioInfo before;
        before.Assign(portfolio);
        const bool modified = window_->Modified();
        const QStringList shown = Shown();

        QVERIFY(!Analyze());

        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        const TShownMessageBox& box = TMessageBoxes::Shown().front();
        QCOMPARE(box.Kind, TMsgKind::Error);
        QCOMPARE(box.Text, QString("Floating point overflow"));
        QCOMPARE(box.Buttons, TMsgButtons::OK);
        QCOMPARE(PortfolioDifference(before, portfolio), std::string());
        QCOMPARE(portfolio.FileName, before.FileName);
        QCOMPARE(portfolio.ToInvest, 0);
        QCOMPARE(Extended(portfolio.Goal.Cash), 0.0L);
        QCOMPARE(window_->Modified(), modified);
        QCOMPARE(Shown(), shown);
        QVERIFY(window_->isVisible());
        QVERIFY(!C().btnAnalyze->isDown());

        // The program goes on: repaired, the same click analyses.
        repair(portfolio);
        TMessageBoxes::ClearShown();
        QVERIFY(Analyze());
        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(0));
        QCOMPARE(portfolio.ToInvest, 2500);
        QCOMPARE(portfolio.Goal.Cash.Bytes(), Epsilon.Bytes());
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    MainAnalyzeErrorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainAnalyzeErrorTest.moc"
