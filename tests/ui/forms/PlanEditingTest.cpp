// SPDX-License-Identifier: GPL-3.0-or-later
// The plan data edited as a user would: the fund editor's holding, risk score and identifier, the
// main window's plan group, the Held column and the amount invested now as the holdings' sum, by
// keyboard and as a screen reader finds them, saved and opened again.
#include <memory>

#include <QAccessible>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "forms/FundEditor.h"
#include "platform/Edit.h"
#include "platform/HeaderStrip.h"
#include "platform/RadioButton.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"
#include "portfolio/HelpTopics.h"
#include "portfolio/PortfolioFile.h"

class PlanEditingTest : public QObject, TMainWindowFixture {
    Q_OBJECT

private:
    std::unique_ptr<TfrmFundEditor> editor_;

    // Presses the access key of a field's label in window; the field takes the focus.
    static void Reach(QWidget* window, Qt::Key key, QWidget* field) {
        QTest::keyClick(window, key, Qt::AltModifier);
        QTRY_VERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    }

    // Types into the field that has the focus, its text replaced.
    static void TypeOver(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Backspace);
        QTest::keyClicks(focus, text);
    }

    static QString SpokenName(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }

    static double SpokenValue(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->valueInterface()->currentValue().toDouble();
    }

    // Types into a spin edit of a dialog that runs modally, its number replaced.
    static void TypeInto(TSpinEdit* spin, const QString& text) {
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, text);
    }

    // The editor opened as the window opens it, but not modally: offscreen, a modal dialog does
    // not become the active window, and its access keys would go to the main window.
    void OpenEditor() {
        editor_ = std::make_unique<TfrmFundEditor>(nullptr, window_->Portfolio().Funds, TFundEditorMode::Add, "");
        editor_->FormActivate();
        editor_->show();
        editor_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor_.get()));
    }

    // Adds a fund through the editor.
    void AddHeldFund(const QString& name, const QString& held, const QString& score, const QString& identifier) {
        WhenModalOpens<TfrmFundEditor>([=](TfrmFundEditor& editor) {
            const TFundEditorControls& e = editor.Controls();
            QTest::keyClicks(e.txtName, name); // the whole name is selected
            TypeInto(e.spinHeld, held);
            TypeInto(e.spinRiskScore, score);
            QTest::keyClicks(e.txtIdentifier, identifier);
            QTest::mouseClick(e.bitOK, Qt::LeftButton);
        });
        QTest::mouseClick(C().btnAdd, Qt::LeftButton);
        QTRY_VERIFY(C().lstFunds->FindRow(name) != nullptr);
    }

    QStringList HeldColumn() const {
        QStringList texts;
        for (int i = 0; i < C().lstFunds->RowCount(); ++i) {
            texts << C().lstFunds->Row(i)->Caption() + " " + C().lstFunds->Row(i)->SubItem(1);
        }
        return texts;
    }

    // What a screen reader says of a row after its caption and tick.
    QString SpokenRow(int row) const {
        return C().lstFunds->model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
    }

    void ChooseFileItem(Qt::Key itemKey) {
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(C().File1->isVisible());
        QTest::keyClick(C().File1, itemKey);
        QTRY_VERIFY(!C().File1->isVisible());
    }

private slots:
    void init() { QVERIFY(SetUpWindow()); }
    void cleanup() {
        editor_.reset();
        TearDownWindow();
    }

    void aPortfolioWithoutPlanDataShowsNone() {
        QVERIFY(C().hdrFunds->isSectionHidden(2));
        QVERIFY(!C().mskInvested->isReadOnly());
        QVERIFY(C().rdoBuyOnly->isChecked());
        QCOMPARE(C().spinSmallestBuy->Text(), QString());
        QCOMPARE(C().spinMaxFundShare->Text(), QString());
        QCOMPARE(C().editMaxAverageRisk->text(), QString());
        QVERIFY(!window_->Portfolio().HasPlanData());
    }

    // Tab walks the plan group as it reads: the caps' row first, then the plan's mode and its
    // smallest buy, then on to Help.
    void tabWalksThePlanGroupRowByRow() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        C().btnDelete->setFocus();
        QTRY_VERIFY(C().btnDelete->hasFocus());
        const QList<QWidget*> rows = {C().spinMaxFundShare, C().editMaxAverageRisk, C().rdoBuyOnly, C().spinSmallestBuy,
                                      C().bitHelp};
        for (QWidget* next : rows) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY2(next->hasFocus() || next->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(next->objectName()));
        }
    }

    // The fund editor refuses a score outside 1 to 7 that Enter brings before the field is left.
    void aRiskScoreOutsideItsRangeIsRefused() {
        OpenEditor();
        const TFundEditorControls& e = editor_->Controls();
        Reach(editor_.get(), Qt::Key_R, e.spinRiskScore);
        TypeOver("9");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        QCOMPARE(TMessageBoxes::Shown().back().Text, QString("The risk score of \"Fund 1\" must lie between 1 and 7."));
        QVERIFY(editor_->isVisible());
        QVERIFY(e.spinRiskScore->isAncestorOf(QApplication::focusWidget()) || e.spinRiskScore->hasFocus());
        QCOMPARE(window_->Portfolio().Funds.Count(), 0);
    }

    // Each plan field is reached by its access key, named for a screen reader, and opens its own
    // help topic; OK stores what was typed.
    void theFundEditorsPlanFieldsAreReachedNamedAndStored() {
        OpenEditor();
        const TFundEditorControls& e = editor_->Controls();
        QCOMPARE(SpokenName(e.spinHeld), QString("Held now"));
        QCOMPARE(SpokenName(e.spinRiskScore), QString("Risk score"));
        QCOMPARE(SpokenName(e.txtIdentifier), QString("Ticker or ISIN"));
        Reach(editor_.get(), Qt::Key_N, e.spinHeld);
        TypeOver("1200");
        QCOMPARE(SpokenValue(e.spinHeld), 1200.0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        Reach(editor_.get(), Qt::Key_R, e.spinRiskScore);
        TypeOver("3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(e.txtIdentifier->hasFocus());
        QTest::keyClicks(e.txtIdentifier, "VB TLX"); // the blank is refused, and so is a letter beyond ASCII
        QTest::sendKeyEvent(QTest::Click, e.txtIdentifier, Qt::Key_unknown, QString("\u00e9"), Qt::NoModifier);
        QCOMPARE(e.txtIdentifier->text(), QString("VBTLX"));
        QTest::keyClick(e.txtIdentifier, Qt::Key_F1);
        QCOMPARE(helpTopics_, std::vector<int>({HelpTopics::Holdings, HelpTopics::RiskScores}));
        QTest::keyClick(e.txtIdentifier, Qt::Key_Return);
        QTRY_COMPARE(editor_->DialogResult(), int(drOK));
        const TFundInfo& fund = window_->Portfolio().Funds.Items(0);
        QCOMPARE(fund.Held, 1200);
        QCOMPARE(fund.RiskScore, 3);
        QCOMPARE(fund.Identifier.str(), std::string("VBTLX"));
    }

    // Beside the Held column the return's column gives up what it does not need, so that a name of
    // the example's length still shows whole (with the tick before it); the returns and holdings are
    // not cut either.
    void theHeldColumnLeavesRoomForTheNames() {
        AddHeldFund("Intermediate Bond", "8000", "", "");
        const TSortedList& list = *C().lstFunds;
        const QFontMetrics metrics(list.font());
        const int tick = list.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
        QVERIFY(list.columnWidth(0) >= tick + metrics.horizontalAdvance("Intermediate Bond"));
        QVERIFY(list.columnWidth(1) >= metrics.horizontalAdvance("100.0%") + 8);
        QVERIFY(list.columnWidth(2) >= metrics.horizontalAdvance("$9,999,999") + 8);
    }

    // Holdings make the amount invested now their sum and bring the Held column; the plan group
    // is reached by its access keys; all of it is saved and comes back.
    void planDataIsEditedSavedAndOpenedAgain() {
        QTest::keyClicks(C().mskInvested, "777");
        AddHeldFund("Stock Index", "2500", "6", "VTSAX");
        AddHeldFund("Bond Index", "1000", "", "");
        QVERIFY(!C().hdrFunds->isSectionHidden(2));
        QCOMPARE(C().hdrFunds->model()->headerData(2, Qt::Horizontal).toString(), QString("Held"));
        QCOMPARE(HeldColumn(), QStringList({"Bond Index $1,000", "Stock Index $2,500"}));
        QCOMPARE(SpokenRow(0), QString("Return 10.0%, Held $1,000"));
        QVERIFY(C().mskInvested->isReadOnly());
        QCOMPARE(C().mskInvested->text(), QString("3500"));
        const TFundInfo* stocks = window_->Portfolio().Funds.FindByName("Stock Index");
        QCOMPARE(stocks->RiskScore, 6);
        QCOMPARE(stocks->Identifier.str(), std::string("VTSAX"));
        QCOMPARE(window_->Portfolio().Funds.FindByName("Bond Index")->RiskScore, NoRiskScore);

        // Offscreen, no window manager gives the activation back when the editor closes.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Reach(window_.get(), Qt::Key_A, C().rdoSellAllowed);
        QTRY_VERIFY(C().rdoSellAllowed->isChecked()); // an access key clicks a button after a moment
        Reach(window_.get(), Qt::Key_M, C().spinSmallestBuy);
        TypeOver("250");
        Reach(window_.get(), Qt::Key_O, C().spinMaxFundShare);
        TypeOver("40");
        QCOMPARE(SpokenName(C().spinMaxFundShare), QString("At most this percent in one fund"));
        QCOMPARE(SpokenValue(C().spinMaxFundShare), 40.0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        Reach(window_.get(), Qt::Key_R, C().editMaxAverageRisk);
        QTest::keyClicks(C().editMaxAverageRisk, "0");   // no score below 1
        QTest::keyClicks(C().editMaxAverageRisk, "7.5"); // "7." is taken, "7.5" is not
        QCOMPARE(C().editMaxAverageRisk->text(), QString("7."));
        TypeOver("3.5");
        QCOMPARE(SpokenName(C().editMaxAverageRisk), QString("Average risk at most"));
        QTest::keyClick(C().editMaxAverageRisk, Qt::Key_F1);
        QCOMPARE(helpTopics_, std::vector<int>({HelpTopics::PlanCaps, HelpTopics::PlanCaps}));

        const QString path = profile_->FilePath("Plan.prt");
        TFileDialog::QueueFileName(path);
        ChooseFileItem(Qt::Key_V);
        QTRY_VERIFY(!window_->Modified());
        TPortfolioInfo saved;
        QCOMPARE(ReadPortfolioFile(path.toStdString(), saved), TPortfolioReadOutcome::Ok);
        QCOMPARE(saved.Invested, 3500);
        QCOMPARE(saved.PlanMode, TPlanMode::SellAllowed);
        QCOMPARE(saved.SmallestBuy, 250);
        QCOMPARE(saved.MaxFundShare, 40);
        QCOMPARE(saved.MaxAverageRisk, 35);

        ChooseFileItem(Qt::Key_N);
        QTRY_VERIFY(C().hdrFunds->isSectionHidden(2));
        QVERIFY(!C().mskInvested->isReadOnly());
        QVERIFY(C().rdoBuyOnly->isChecked());
        QCOMPARE(C().editMaxAverageRisk->text(), QString());

        TMessageBoxes::QueueAnswer(TMsgAnswer::No); // the new portfolio, shown and so modified, is not saved
        TFileDialog::QueueFileName(path);
        ChooseFileItem(Qt::Key_O);
        QTRY_VERIFY(C().rdoSellAllowed->isChecked());
        QCOMPARE(C().spinSmallestBuy->Text(), QString("250"));
        QCOMPARE(C().spinMaxFundShare->Text(), QString("40"));
        QCOMPARE(C().editMaxAverageRisk->text(), QString("3.5"));
        QCOMPARE(HeldColumn(), QStringList({"Bond Index $1,000", "Stock Index $2,500"}));
        QCOMPARE(C().mskInvested->text(), QString("3500"));

        // Without holdings the column goes, and the amount (their sum, 0) is typed again.
        for (const char* name : {"Stock Index", "Bond Index"}) {
            C().lstFunds->SetFocusedAndSelected(C().lstFunds->FindRow(name));
            WhenModalOpens<TfrmFundEditor>([](TfrmFundEditor& editor) {
                TypeInto(editor.Controls().spinHeld, "0");
                QTest::mouseClick(editor.Controls().bitOK, Qt::LeftButton);
            });
            QTest::mouseClick(C().btnEdit, Qt::LeftButton);
        }
        QVERIFY(C().hdrFunds->isSectionHidden(2));
        QCOMPARE(SpokenRow(0), QString("Return 10.0%")); // a hidden column is not read
        QVERIFY(!C().mskInvested->isReadOnly());
        QCOMPARE(C().mskInvested->text(), QString("0"));
        C().mskInvested->selectAll();
        QTest::keyClicks(C().mskInvested, "5");
        QCOMPARE(C().mskInvested->text(), QString("5"));
    }
};

QTEST_MAIN(PlanEditingTest)
#include "PlanEditingTest.moc"
