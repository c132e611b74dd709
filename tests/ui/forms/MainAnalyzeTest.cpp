// SPDX-License-Identifier: GPL-3.0-or-later
// The analyze button of the main window: the inputs taken from the controls, the checks in their
// order with their messages and focus moves, the results window on success, and the error box of an
// analysis that raises an error.
#include <functional>
#include <limits>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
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
#include "portfolio/GlobalInfo.h"
#include "portfolio/PortfolioFile.h"

namespace {

const QString AmountMessage = "Please enter an investment amount greater than $1.";
const QString MinimumsMessage =
    "The total required minimum investment of all funds\nis more than the amount you are investing.";
const QString TooFewFunds =
    "You must have at least 2 selected funds to perform an analysis.\n"
    "Add mutual funds to your portfolio or make active existing funds.";

struct TFundSpec {
    const char* Name;
    double Stocks, Bonds, Cash, Return;
    double Minimum; // 0: none
    bool Selected;
};

// A stock fund and a bond fund, so that Growth (80, 20, 0) is met exactly.
const std::vector<TFundSpec> TwoFunds = {{"Stock Fund", 100, 0, 0, 10, 0, true}, {"Bond Fund", 0, 100, 0, 5, 0, true}};

} // namespace

// Spoils a portfolio for the refusal test, or repairs it.
using TSpoil = std::function<void(TPortfolioInfo&)>;
Q_DECLARE_METATYPE(TSpoil)

class MainAnalyzeTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    static void Fill(TEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    static void FillShare(TSpinEdit* spin, const QString& text) {
        QTest::mouseClick(spin->Edit(), Qt::LeftButton); // selects the whole text
        QTest::keyClick(spin->Edit(), Qt::Key_Backspace);
        QTest::keyClicks(spin->Edit(), text);
    }

    void SetFunds(const std::vector<TFundSpec>& funds) {
        for (const TFundSpec& spec : funds) {
            TFundInfo& fund = window_->Portfolio().Funds.Add();
            fund.Name = spec.Name;
            fund.Allocation.Stocks = Extended(spec.Stocks);
            fund.Allocation.Bonds = Extended(spec.Bonds);
            fund.Allocation.Cash = Extended(spec.Cash);
            fund.Return = spec.Return;
            fund.HasMinimum = spec.Minimum > 0;
            fund.Minimum = Extended(spec.Minimum);
            fund.Selected = spec.Selected;
        }
        window_->FillFundList();
    }

    static QStringList Texts() {
        QStringList texts;
        for (const TShownMessageBox& box : TMessageBoxes::Shown()) {
            texts << box.Text;
        }
        return texts;
    }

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
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton); // a results window is modal: open and closed by now
        *pending = false;
        return *opened;
    }

private slots:
    void init() { QVERIFY(SetUpWindow()); }
    void cleanup() { TearDownWindow(); }

    void amountMustBeGreaterThanOneDollar_data() {
        QTest::addColumn<QString>("invested");
        QTest::addColumn<QString>("toInvest");
        QTest::addColumn<bool>("refused");
        QTest::newRow("total 1") << "0"
                                 << "1" << true;
        QTest::newRow("total 2") << "0"
                                 << "2" << false;
        QTest::newRow("both empty") << ""
                                    << "" << true;
    }
    void amountMustBeGreaterThanOneDollar() {
        QFETCH(QString, invested);
        QFETCH(QString, toInvest);
        QFETCH(bool, refused);
        SetFunds(TwoFunds);
        Fill(C().mskInvested, invested);
        Fill(C().mskToInvest, toInvest);
        const bool opened = Analyze();
        QCOMPARE(opened, !refused);
        if (refused) {
            QCOMPARE(Texts(), QStringList({AmountMessage}));
            const TShownMessageBox& box = TMessageBoxes::Shown().front();
            QCOMPARE(box.Kind, TMsgKind::Warning);
            QCOMPARE(box.Buttons, TMsgButtons::OKHelp);
            QCOMPARE(box.HelpTopic, 47);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().mskInvested));
        } else {
            QCOMPARE(Texts(), QStringList());
        }
    }

    // After the amount refusal the amount field holds the focus with its text selected, so that the
    // amount typed next replaces the refused one (typing 5000 after 1 must not give 15000), also when
    // the analysis was started with its access key from that very field.
    void amountTypedAfterTheRefusalReplacesTheRefusedOne_data() {
        QTest::addColumn<bool>("byAccessKey");
        QTest::newRow("button clicked") << false;
        QTest::newRow("access key in the amount field") << true;
    }
    void amountTypedAfterTheRefusalReplacesTheRefusedOne() {
        QFETCH(bool, byAccessKey);
        SetFunds(TwoFunds);
        Fill(C().mskToInvest, "0");
        Fill(C().mskInvested, "1");
        if (byAccessKey) {
            C().btnAnalyze->click(); // as its access key does: the focus stays in the field
        } else {
            QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        }
        QCOMPARE(Texts(), QStringList({AmountMessage}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().mskInvested));
        QTest::keyClicks(C().mskInvested, "5000");
        QCOMPARE(C().mskInvested->text(), QString("5000"));
    }

    void minimumTotalMayEqualTheAmount_data() {
        QTest::addColumn<QString>("toInvest");
        QTest::addColumn<bool>("refused");
        QTest::newRow("equal") << "1000" << false;
        QTest::newRow("one less") << "999" << true;
    }
    void minimumTotalMayEqualTheAmount() {
        QFETCH(QString, toInvest);
        QFETCH(bool, refused);
        SetFunds({{"Stock Fund", 100, 0, 0, 10, 800, true}, {"Bond Fund", 0, 100, 0, 5, 200, true}});
        Fill(C().mskInvested, "0");
        Fill(C().mskToInvest, toInvest);
        const bool opened = Analyze();
        QCOMPARE(opened, !refused);
        if (!refused) {
            QCOMPARE(Texts(), QStringList());
        } else {
            // Minimums above the total cannot fit the goal either, which the last check adds.
            QCOMPARE(Texts().size(), 2);
            QCOMPARE(Texts().front(), MinimumsMessage);
            QCOMPARE(TMessageBoxes::Shown().front().Buttons, TMsgButtons::OK);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().lstFunds));
        }
    }

    // A refused amount is still followed by the check of the minimums against the goal.
    void emptyAmountsWithAMinimumGiveTwoMessages() {
        SetFunds({{"Stock Fund", 100, 0, 0, 10, 500, true}});
        QTest::mouseClick(C().rdoIncome, Qt::LeftButton); // 20 % stocks: 500 in stocks does not fit
        Fill(C().mskInvested, "");
        Fill(C().mskToInvest, "");
        QVERIFY(!Analyze());
        QCOMPARE(TMessageBoxes::Shown().size(), 2u);
        QCOMPARE(Texts().front(), AmountMessage);
        QCOMPARE(TMessageBoxes::Shown().back().HelpTopic, 43);
    }

    // An empty percentage field counts 0: the total on screen is 100, and the goal becomes 80,
    // 20 and 0, the 0 then stored as Epsilon.
    void anEmptyCashFieldCountsZero() {
        SetFunds(TwoFunds);
        Fill(C().mskInvested, "10000");
        QTest::mouseClick(C().rdoCustom, Qt::LeftButton);
        FillShare(C().spinStocks, "80");
        FillShare(C().spinBonds, "20");
        FillShare(C().spinCash, "");
        QCOMPARE(C().lblTotalPercent->text(), QString("100%"));
        QVERIFY(Analyze());
        QCOMPARE(Texts(), QStringList());
        const TAssetInfo& goal = window_->Portfolio().Goal;
        QCOMPARE(goal.Name.str(), std::string("Custom"));
        QCOMPARE(FromReal6(goal.Stocks), 80.0L);
        QCOMPARE(FromReal6(goal.Bonds), 20.0L);
        QCOMPARE(goal.Cash.Bytes(), Epsilon.Bytes());
    }

    void allocationMustTotalOneHundred() {
        SetFunds(TwoFunds);
        Fill(C().mskInvested, "10000");
        QTest::mouseClick(C().rdoCustom, Qt::LeftButton);
        FillShare(C().spinStocks, "80");
        FillShare(C().spinBonds, "10");
        FillShare(C().spinCash, "0");
        QVERIFY(!Analyze());
        QCOMPARE(Texts(), QStringList({"Your overall asset allocation must equal 100%"}));
    }

    void growthLeavesEpsilonInCashAndTheInputsAsTheyWere() {
        SetFunds(TwoFunds);
        Fill(C().mskInvested, "6000");
        Fill(C().mskToInvest, "4000");
        QTest::mouseClick(C().rdoGrowth, Qt::LeftButton);
        CurrentFile = "/home/ann/Plans/Retirement.prt";
        QStringList shown;
        WhenModalOpens<TfrmDisplayResults>([&shown](TfrmDisplayResults& form) {
            shown << form.lblGoal->text() << form.lblAmount->text() << form.lblDesiredCash->text()
                  << QString::number(double(FromReal6(form.Optimizer->Portfolio.Goal.Cash)));
        });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        QCOMPARE(shown, QStringList({"Growth", "$10,000", "0.0%", "1e-06"}));
        const TPortfolioInfo& portfolio = window_->Portfolio();
        QCOMPARE(portfolio.Goal.Cash.Bytes(), Epsilon.Bytes());
        QCOMPARE(portfolio.FileName, CurrentFile);
        QCOMPARE(portfolio.Invested, 6000);
        QCOMPARE(portfolio.ToInvest, 4000);
        QCOMPARE(C().mskInvested->text(), QString("6000"));
        QCOMPARE(C().spinCash->Text(), QString("0"));
        QVERIFY(C().rdoGrowth->isChecked());
        QCOMPARE(C().lstFunds->RowCount(), 2);
    }

    void oneOrNoTickedFundIsTooFew_data() {
        QTest::addColumn<bool>("firstTicked");
        QTest::newRow("one ticked") << true;
        QTest::newRow("none ticked") << false;
    }
    void oneOrNoTickedFundIsTooFew() {
        QFETCH(bool, firstTicked);
        SetFunds({{"Stock Fund", 100, 0, 0, 10, 0, firstTicked}, {"Bond Fund", 0, 100, 0, 5, 0, false}});
        Fill(C().mskInvested, "10000");
        QVERIFY(!Analyze());
        QCOMPARE(Texts(), QStringList({TooFewFunds}));
        QCOMPARE(TMessageBoxes::Shown().front().HelpTopic, 7);
    }

    // A return no field takes, or a split that does not add up to 100 %, in a file the window
    // opened: the analyze check refuses it with a box that names the fund, the window goes on, and
    // the portfolio, Modified and the controls are as they were before the click (no Epsilon for a
    // zero goal share).
    void valueNoFieldTakesIsRefused_data() {
        QTest::addColumn<TSpoil>("spoil");
        QTest::addColumn<TSpoil>("repair");
        QTest::addColumn<QString>("message");
        const QString stockReturn = "The return of \"Stock Index\" must lie between -100% and 100%.";
        QTest::newRow("huge return") << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(0).Return = 1e308; })
                                     << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(0).Return = 9.0; }) << stockReturn;
        QTest::newRow("NaN return") << TSpoil([](TPortfolioInfo& p) {
            p.Funds.Items(1).Return = std::numeric_limits<double>::quiet_NaN();
        }) << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(1).Return = 5.0; })
                                    << "The return of \"Bond Index\" must lie between -100% and 100%.";
        QTest::newRow("infinite return") << TSpoil([](TPortfolioInfo& p) {
            p.Funds.Items(0).Return = -std::numeric_limits<double>::infinity();
        }) << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(0).Return = 9.0; })
                                         << stockReturn;
        QTest::newRow("split over 100") << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(1).Allocation.Cash = 10.0L; })
                                        << TSpoil([](TPortfolioInfo& p) { p.Funds.Items(1).Allocation.Cash = 0.0L; })
                                        << "The asset allocation of \"Bond Index\" must total 100%.";
    }
    void valueNoFieldTakesIsRefused() {
        QFETCH(TSpoil, spoil);
        QFETCH(TSpoil, repair);
        QFETCH(QString, message);
        // The file the window opens at start-up, as a user's would be.
        TPortfolioInfo spoiled;
        FillTwoFundGrowth(spoiled);
        spoil(spoiled);
        const QString path = profile_->FilePath("spoiled.prt");
        QVERIFY(WritePortfolioFile(path.toStdString(), spoiled).Saved);
        QVERIFY(StartWindow({path}));
        TPortfolioInfo& portfolio = window_->Portfolio();
        QCOMPARE(PortfolioDifference(spoiled, portfolio), std::string());
        // An edit the click collects, as it collects it for every check.
        C().mskToInvest->setFocus();
        QTest::keyClicks(C().mskToInvest, "2500");
        const QStringList shown = Shown();

        QVERIFY(!Analyze());

        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        const TShownMessageBox& box = TMessageBoxes::Shown().front();
        QCOMPARE(box.Kind, TMsgKind::Warning);
        QCOMPARE(box.Text, message + "\nCorrect it to perform an analysis.");
        QCOMPARE(box.Buttons, TMsgButtons::OK);
        QCOMPARE(portfolio.ToInvest, 2500);
        QCOMPARE(Extended(portfolio.Goal.Cash), 0.0L);
        QCOMPARE(Shown(), shown);
        QVERIFY(window_->isVisible());
        QVERIFY(!C().btnAnalyze->isDown());

        // Repaired, the same click analyses.
        repair(portfolio);
        TMessageBoxes::ClearShown();
        QVERIFY(Analyze());
        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(0));
        QCOMPARE(portfolio.Goal.Cash.Bytes(), Epsilon.Bytes());
    }
};

// The program's own application object, which the window runs under.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    MainAnalyzeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainAnalyzeTest.moc"
