// The analyze button of the main window: the inputs taken from the controls, the checks in their
// order with their messages and focus moves, and the results window on success.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ModalDriver.h"
#include "forms/DisplayResults.h"
#include "forms/Main.h"
#include "platform/Edit.h"
#include "platform/HelpRequest.h"
#include "platform/MessageBoxes.h"
#include "platform/RadioButton.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"
#include "portfolio/GlobalInfo.h"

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

class MainAnalyzeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfrmMain> window_;

    const TMainControls& C() const { return window_->Controls(); }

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

    // Clicks the analyze button; true when the results window opened (it is closed at once).
    bool Analyze() {
        auto opened = std::make_shared<bool>(false);
        const auto pending = WhenModalOpens<TfrmDisplayResults>([opened](TfrmDisplayResults&) { *opened = true; });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton); // a results window is modal: open and closed by now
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
};

QTEST_MAIN(MainAnalyzeTest)
#include "MainAnalyzeTest.moc"
