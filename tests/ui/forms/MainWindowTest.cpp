// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user would: money fields, goal buttons, percentage fields, the fund
// list with its check boxes, and Add, Edit and Delete through the fund editor.
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "LabelText.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "forms/FundEditor.h"
#include "forms/Main.h"
#include "logic/GoalView.h"
#include "platform/AlertPicture.h"
#include "platform/Edit.h"
#include "platform/HeaderStrip.h"
#include "platform/HelpRequest.h"
#include "platform/RadioButton.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"
#include "portfolio/HelpTopics.h"

// Sends real key and mouse events to a live main window and compares what its controls show with
// what its portfolio and custom goal hold. The fixture supplies the window and C(), its controls;
// init and cleanup build and tear it down around a test, so changes to goals, funds or focus do
// not reach the next one. A typical test fills the portfolio with SetFunds or sets the goal
// directly, refreshes the window, acts through the helpers and then reads back both sides.
// Handlers for modal dialogs have to be queued before the click or key that opens the dialog,
// because that call does not return until the dialog closes.
class MainWindowTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    // The keys go to whatever widget has the focus, not to a named control, so a test must click
    // or focus its field before calling this or Press.
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // A click into a percentage field, which selects its whole text.
    static void ClickInto(TSpinEdit* spin) { QTest::mouseClick(spin->Edit(), Qt::LeftButton); }

    // The texts as shown, not as numbers: an emptied field gives "" here while CustomShares gives
    // 0 for it.
    QStringList Shares() const { return {C().spinStocks->Text(), C().spinBonds->Text(), C().spinCash->Text()}; }

    // Reads the goal the window keeps for Custom, whichever button is chosen. Under a preset it
    // therefore differs from Shares, which is how the tests tell a changed choice from changed
    // custom shares.
    QList<int> CustomShares() const {
        const TAssetInfo* custom = window_->CustomGoal();
        return {int(FromReal6(custom->Stocks)), int(FromReal6(custom->Bonds)), int(FromReal6(custom->Cash))};
    }

    // An allocation error has four signs that must agree: bold total, both alert pictures and the
    // window's own flag. Checking them together catches one that lags behind the others.
    void VerifyTotal(const QString& caption, bool error) {
        QCOMPARE(C().lblTotalPercent->text(), caption);
        QCOMPARE(C().lblTotalPercent->font().bold(), error);
        QCOMPARE(C().imgAlert1->isVisible(), error);
        QCOMPARE(C().imgAlert2->isVisible(), error);
        QCOMPARE(window_->AllocationError(), error);
    }

    // Funds in the given order of the fund list; the window shows them and counts as unmodified.
    void SetFunds(const QStringList& names) {
        // Funds are appended, so a name's position here is its index in Funds.Items, while the
        // list shows the rows sorted. Tests that use an index count in the order given here, not
        // in row order.
        for (const QString& name : names) {
            TFundInfo& fund = window_->Portfolio().Funds.Add();
            fund.Name = name.toStdString();
            fund.Return = 7.5;
        }
        // The list does not follow direct changes of the portfolio; it has to be refilled. The
        // flag is cleared last, since a new window already counts as modified and a later check of
        // Modified would otherwise prove nothing.
        window_->FillFundList();
        window_->SetModified(false);
    }

    // Captions from the top row down, so a comparison checks the sort order as well as the names.
    QStringList Rows() const {
        QStringList captions;
        for (int i = 0; i < C().lstFunds->RowCount(); ++i) {
            captions << C().lstFunds->Row(i)->Caption();
        }
        return captions;
    }

    // Mouse events of a scrolling list belong to its viewport, so the click goes there and not to
    // the list widget. The centre of the row lies clear of the check box, so this selects without
    // ticking.
    void ClickRow(const QString& caption) {
        const QRect rect = RowRect(*C().lstFunds, C().lstFunds->FindRow(caption));
        QTest::mouseClick(C().lstFunds->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Aims 10 pixels in from the row's left edge, where the check box is drawn. A change of the
    // row's indent or box size can make this miss and act like ClickRow.
    void ClickCheckBox(const QString& caption) {
        const QRect rect = RowRect(*C().lstFunds, C().lstFunds->FindRow(caption));
        QTest::mouseClick(C().lstFunds->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(rect.left() + 10, rect.center().y()));
    }

    // The control that has the focus once the window is active again after a dialog (offscreen,
    // no window manager activates it).
    QWidget* FocusAfterDialog() const { return window_->focusWidget(); }

    // Types a name into the fund editor that opens next and confirms it with OK.
    static void NameInNextEditor(const QString& name) {
        // Only queues the work: call it before the action that opens the editor, or that action
        // waits in the dialog with nobody to close it. The name is captured by value because the
        // handler runs after this function has returned.
        WhenModalOpens<TfrmFundEditor>([name](TfrmFundEditor& editor) {
            QTest::keyClicks(editor.Controls().txtName, name); // the whole name is selected
            QTest::mouseClick(editor.Controls().bitOK, Qt::LeftButton);
        });
    }

private slots:
    // QtTest runs init and cleanup around each data row too, so the rows of a data-driven test
    // start from a fresh window as well.
    void init() { QVERIFY(SetUpWindow()); }
    void cleanup() { TearDownWindow(); }

    // The window shows a stored goal exactly as the command line's analysis reads it.
    void storedGoalsShowAsTheCommandLineReadsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<double>>("shares");
        // The stored shares 34/33/33 are not those of the presets, so the comparison shows whether
        // a preset's name or the stored numbers decide what appears.
        for (const char* preset : {"Growth", "Moderate Growth", "Conservative Growth", "Income"}) {
            QTest::newRow(preset) << preset << QList<double>{34, 33, 33};
        }
        QTest::newRow("Custom 90") << "Custom" << QList<double>{50, 30, 10};
        // These shares add up to 99.5 before rounding, so the total shown and the error flag
        // depend on how the halves are rounded. Both sides must round alike.
        QTest::newRow("Custom rounded halves") << "Custom" << QList<double>{33.5, 33.5, 32.5};
        QTest::newRow("unknown name") << "Aggressive" << QList<double>{10, 10, 80};
        // Differs from the preset Income only in its first letter, to pin down how a name is
        // matched when the case is different.
        QTest::newRow("other letter case") << "income" << QList<double>{10, 10, 80};
        QTest::newRow("empty name") << "" << QList<double>{0, 0, 0};
    }
    void storedGoalsShowAsTheCommandLineReadsThem() {
        QFETCH(QString, name);
        QFETCH(QList<double>, shares);
        TAssetInfo goal;
        goal.Name = name.toStdString();
        goal.Stocks = Extended(shares[0]);
        goal.Bonds = Extended(shares[1]);
        goal.Cash = Extended(shares[2]);
        TAssetInfoList presets = CreateGoalPresets();
        // The expected view is computed by the shared goal logic from a preset list of its own,
        // not written out here. The test thus proves that window and logic agree; a change made to
        // the logic alone shows up as a difference.
        const TGoalView expected = GoalViewAfterShowing(goal, presets);

        window_->Portfolio().Goal.Assign(goal);
        window_->ShowPortfolio();
        QCOMPARE(Shares(), QStringList({QString::number(expected.Stocks), QString::number(expected.Bonds),
                                        QString::number(expected.Cash)}));
        QCOMPARE(window_->AllocationError(), expected.AllocationError);
        const auto buttons = C().GoalButtons();
        // Buttons and GoalButtonNames are matched by index, so the two must keep the same order.
        // Buttons that do not carry the expected name are checked to be off, not just the right
        // one to be on.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->isChecked(), GoalButtonNames[i] == expected.ButtonName);
        }
    }

    void startsWithNewEmptyPortfolio() {
        QCOMPARE(C().mskInvested->text(), QString("0"));
        QCOMPARE(C().lblTotalInvested->text(), QString("$0"));
        QCOMPARE(C().lstFunds->RowCount(), 0);
        QCOMPARE(window_->windowTitle(), QString("Kestova! Mutual Funds v1.2 - New Portfolio"));
        QVERIFY(window_->Modified()); // showing a portfolio runs the goal button's click
        // No control may be clipped at the window's size, and equal minimum and maximum sizes mean
        // the user cannot enlarge the window to make up for one.
        QCOMPARE(ClippedControls(*window_), QStringList());
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QCOMPARE(QString::fromStdString(window_->Portfolio().FileName).endsWith("/New Portfolio.prt"), true);
    }

    // The preset's 80/20/0 fills the fields while the custom goal keeps 34/33/33: choosing a
    // preset must not write its shares into the custom goal.
    void growthShowsItsShares() {
        QVERIFY(C().rdoGrowth->isChecked());
        QCOMPARE(Shares(), QStringList({"80", "20", "0"}));
        VerifyTotal("100%", false);
        QCOMPARE(CustomShares(), QList<int>({34, 33, 33})); // the new portfolio's own goal
    }

    // The click selects the old "80", so typing 5 replaces it and gives 5 + 20 + 0 = 25%, not 805
    // or 580. The edit also copies all three shown shares into the custom goal, not just the field
    // that was typed in. Going to Growth and back then shows that those shares survive the preset.
    void typingOverSelectedStocksTurnsGoalToCustom() {
        ClickInto(C().spinStocks);
        QCOMPARE(C().spinStocks->Edit()->selectedText(), QString("80"));
        Type("5");
        QCOMPARE(Shares(), QStringList({"5", "20", "0"}));
        QVERIFY(C().rdoCustom->isChecked());
        QCOMPARE(CustomShares(), QList<int>({5, 20, 0}));
        VerifyTotal("25%", true);

        QTest::mouseClick(C().rdoGrowth, Qt::LeftButton);
        QCOMPARE(Shares(), QStringList({"80", "20", "0"}));
        VerifyTotal("100%", false);
        QCOMPARE(CustomShares(), QList<int>({5, 20, 0})); // kept while a preset is chosen

        QTest::mouseClick(C().rdoCustom, Qt::LeftButton);
        QCOMPARE(Shares(), QStringList({"5", "20", "0"}));
        VerifyTotal("25%", true);
    }

    void arrowKeyTurnsPresetToCustom_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Left") << int(Qt::Key_Left);
        QTest::newRow("Right") << int(Qt::Key_Right);
    }
    // An arrow key changes no number, yet it counts as working in the field: the goal becomes
    // Custom and takes over the shown 60/40/0 in place of its former 34/33/33. The total stays at
    // 100%, so no error appears.
    void arrowKeyTurnsPresetToCustom() {
        QFETCH(int, key);
        QTest::mouseClick(C().rdoModerateGrowth, Qt::LeftButton);
        QCOMPARE(Shares(), QStringList({"60", "40", "0"}));
        C().spinBonds->setFocus();
        Press(Qt::Key(key));
        QVERIFY(C().rdoCustom->isChecked());
        QCOMPARE(CustomShares(), QList<int>({60, 40, 0}));
        QCOMPARE(Shares(), QStringList({"60", "40", "0"}));
        VerifyTotal("100%", false);
    }

    void tabIntoPercentFieldKeepsPreset() {
        QTest::mouseClick(C().rdoIncome, Qt::LeftButton);
        C().spinCash->setFocus();
        // The Tab's press moves the focus; its release arrives at the next field.
        QTest::keyPress(C().spinCash, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().lstFunds));
        // Tab went from the cash field to the fund list. The focus is moved by hand to the stocks
        // field so that the release lands in a percentage field, where it must not be taken for an
        // edit as an arrow key is.
        C().spinStocks->setFocus();
        QTest::keyRelease(C().spinStocks, Qt::Key_Tab);
        QVERIFY(C().rdoIncome->isChecked());
        QCOMPARE(Shares(), QStringList({"20", "60", "20"}));
    }

    // An empty field stays empty on screen but counts as 0, so the total is 80 + 0 + 0 = 80% and
    // an error. After typing 2, the Up key steps to 3 and the custom goal and total follow: 80 + 3
    // + 0 = 83%.
    void emptiedPercentFieldCountsZero() {
        ClickInto(C().spinBonds);
        Press(Qt::Key_Backspace);
        QCOMPARE(C().spinBonds->Text(), QString(""));
        QVERIFY(C().rdoCustom->isChecked());
        QCOMPARE(CustomShares(), QList<int>({80, 0, 0}));
        VerifyTotal("80%", true);
        Type("2");
        Press(Qt::Key_Up);
        QCOMPARE(C().spinBonds->Text(), QString("3"));
        QCOMPARE(CustomShares(), QList<int>({80, 3, 0}));
        VerifyTotal("83%", true);
    }

    void percentFieldLimitsAndRange() {
        ClickInto(C().spinCash);
        // The letter is dropped, but 150 may stand while the field has the focus, and the total
        // counts it: 80 + 20 + 150 = 250%. The limit of 100 is applied only on leaving, and the
        // custom goal must then hold 100 as well.
        Type("x150");
        QCOMPARE(C().spinCash->Text(), QString("150"));
        VerifyTotal("250%", true);
        C().spinStocks->setFocus(); // leaving brings the number into the range
        QCOMPARE(C().spinCash->Text(), QString("100"));
        QCOMPARE(CustomShares(), QList<int>({80, 20, 100}));
        // A paste with a letter in it is refused whole, unlike typing, which drops just the
        // letter. The click has selected the old text, so a partly accepted paste would show 7
        // instead of 100.
        QApplication::clipboard()->setText("7a");
        ClickInto(C().spinCash);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(C().spinCash->Text(), QString("100"));
    }

    void moneyTotals_data() {
        QTest::addColumn<QString>("invested");
        QTest::addColumn<QString>("toInvest");
        QTest::addColumn<QString>("shownInvested");
        QTest::addColumn<QString>("total");
        QTest::newRow("thousands") << "2500"
                                   << "1000"
                                   << "2500"
                                   << "$3,500";
        // An empty field stays empty and adds nothing to the total, rather than being filled with
        // 0.
        QTest::newRow("both empty") << ""
                                    << ""
                                    << ""
                                    << "$0";
        QTest::newRow("letters dropped") << "1a2b"
                                         << "x"
                                         << "12"
                                         << "$12";
        // An eighth digit is not accepted, so eight typed nines leave seven. The total is not held
        // to seven digits: 9,999,999 + 9,999,999 = 19,999,998.
        QTest::newRow("seven digits") << "99999999"
                                      << "9999999"
                                      << "9999999"
                                      << "$19,999,998";
    }
    void moneyTotals() {
        QFETCH(QString, invested);
        QFETCH(QString, toInvest);
        QFETCH(QString, shownInvested);
        QFETCH(QString, total);
        for (auto [field, text] : {std::pair{C().mskInvested, invested}, std::pair{C().mskToInvest, toInvest}}) {
            field->setFocus();
            // The field starts with "0", so it is emptied first. Typing alone would not do: the
            // row with empty texts types nothing and would leave the old content standing.
            field->selectAll();
            Press(Qt::Key_Backspace);
            Type(text);
        }
        QCOMPARE(C().mskInvested->text(), shownInvested);
        QCOMPARE(C().lblTotalInvested->text(), total);
    }

    // "12.5" is neither cut to 12 nor joined to 125; the field keeps its 0. The second paste shows
    // that the field still takes a whole number afterwards and that a paste updates the total just
    // as typing does.
    void pastedMoneyThatIsNoWholeNumberIsRefused() {
        C().mskInvested->setFocus();
        C().mskInvested->selectAll();
        QApplication::clipboard()->setText("12.5");
        QTest::keyClick(C().mskInvested, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(C().mskInvested->text(), QString("0"));
        QApplication::clipboard()->setText("4200");
        QTest::keyClick(C().mskInvested, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(C().lblTotalInvested->text(), QString("$4,200"));
    }

    // Funds start out selected, so the first click clears the tick and the second sets it again.
    // Ticking changes the fund in the portfolio at once but does not mark the portfolio as
    // modified.
    void tickingARowSetsSelectedOnly() {
        SetFunds({"Beta", "Alpha"});
        ClickCheckBox("Alpha");
        QVERIFY(!window_->Portfolio().Funds.FindByName("Alpha")->Selected);
        QVERIFY(window_->Portfolio().Funds.FindByName("Beta")->Selected);
        QVERIFY(!window_->Modified());
        ClickCheckBox("Alpha");
        QVERIFY(window_->Portfolio().Funds.FindByName("Alpha")->Selected);
        QVERIFY(!window_->Modified());
    }

    void rowsShowFundsSortedWithTheirReturn() {
        SetFunds({"Gamma", "beta", "Alpha"});
        // The indices follow the order given to SetFunds: 1 is beta and 0 is Gamma. Both are
        // changed behind the list's back, hence the second FillFundList.
        window_->Portfolio().Funds.Items(1).Selected = false;
        window_->Portfolio().Funds.Items(0).Return = -2.25;
        window_->FillFundList();
        // Sorting ignores case: by character code "beta" would come after "Gamma".
        QCOMPARE(Rows(), QStringList({"Alpha", "beta", "Gamma"}));
        QVERIFY(!C().lstFunds->Row(1)->Checked());
        QVERIFY(C().lstFunds->Row(0)->Checked());
        // One decimal is shown, with halves rounded away from zero: -2.25 becomes -2.3, where
        // rounding to even would give -2.2.
        QCOMPARE(C().lstFunds->Row(2)->SubItem(0), QString("-2.3%"));
        QCOMPARE(C().lstFunds->Row(0)->SubItem(0), QString("7.5%"));
    }

    void addingAFundSelectsTheLastRow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Aardvark") << "Aardvark"
                                  << "Beta";
        QTest::newRow("Zeta") << "Zeta"
                              << "Zeta";
    }
    // The new fund is appended as index 2, and the list then selects the row with that index,
    // whichever fund stands there. Aardvark sorts first, giving Aardvark, Alpha, Beta, so row 2 is
    // Beta and not the new fund; Zeta sorts last and is itself row 2.
    void addingAFundSelectsTheLastRow() {
        QFETCH(QString, name);
        QFETCH(QString, selected);
        SetFunds({"Beta", "Alpha"});
        NameInNextEditor(name);
        QTest::mouseClick(C().btnAdd, Qt::LeftButton);
        QCOMPARE(window_->Portfolio().Funds.Count(), 3);
        QCOMPARE(QString::fromStdString(window_->Portfolio().Funds.Items(2).Name.str()), name);
        QCOMPARE(C().lstFunds->SelectedRow()->Caption(), selected);
        QCOMPARE(C().lstFunds->FocusedRow()->Caption(), selected);
        QCOMPARE(FocusAfterDialog(), static_cast<QWidget*>(C().lstFunds));
        QVERIFY(window_->Modified());
    }

    void cancelledAddKeepsTheList() {
        SetFunds({"Beta", "Alpha"});
        ClickRow("Alpha");
        // Keeps the row object itself, not its caption: finding the same pointer afterwards shows
        // that cancelling left the rows alone, where a caption would match a rebuilt row too.
        TListRow* alpha = C().lstFunds->FindRow("Alpha");
        WhenModalOpens<TfrmFundEditor>(
            [](TfrmFundEditor& editor) { QTest::mouseClick(editor.Controls().bitCancel, Qt::LeftButton); });
        QTest::mouseClick(C().btnAdd, Qt::LeftButton);
        QCOMPARE(C().lstFunds->FindRow("Alpha"), alpha); // not refilled
        QCOMPARE(C().lstFunds->SelectedRow(), alpha);
        QCOMPARE(FocusAfterDialog(), static_cast<QWidget*>(C().lstFunds));
        QCOMPARE(window_->Portfolio().Funds.Count(), 2);
        QVERIFY(!window_->Modified());
    }

    // Whether a fund is added or edited depends on where the double click lands. The name in the
    // editor tells which: a proposed "Fund 1" below the rows, the fund's own name on a row. Both
    // editors are cancelled, so the list stays as it was.
    void doubleClickAddsOrEdits() {
        SetFunds({"Alpha"});
        QString opened;
        WhenModalOpens<TfrmFundEditor>([&](TfrmFundEditor& editor) {
            opened = editor.Controls().txtName->text();
            QTest::mouseClick(editor.Controls().bitCancel, Qt::LeftButton);
        });
        QTest::mouseDClick(C().lstFunds->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 120)); // empty part
        QCOMPARE(opened, QString("Fund 1"));

        ClickRow("Alpha");
        WhenModalOpens<TfrmFundEditor>([&](TfrmFundEditor& editor) {
            opened = editor.Controls().txtName->text();
            QTest::mouseClick(editor.Controls().bitCancel, Qt::LeftButton);
        });
        const QRect rect = RowRect(*C().lstFunds, C().lstFunds->FindRow("Alpha"));
        QTest::mouseDClick(C().lstFunds->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCOMPARE(opened, QString("Alpha"));
    }

    // Renaming moves the row but not the fund: Beta was the second row, Omega sorts last, and the
    // fund stays at index 0 of the portfolio. The selection has to follow the fund to its new row.
    void editRenamesAndSelectsTheRenamedRow() {
        SetFunds({"Beta", "Alpha", "Delta"});
        ClickRow("Beta");
        NameInNextEditor("Omega");
        QTest::mouseClick(C().btnEdit, Qt::LeftButton);
        QCOMPARE(Rows(), QStringList({"Alpha", "Delta", "Omega"}));
        QCOMPARE(C().lstFunds->SelectedRow()->Caption(), QString("Omega"));
        QCOMPARE(QString::fromStdString(window_->Portfolio().Funds.Items(0).Name.str()), QString("Omega"));
        QVERIFY(window_->Modified());
    }

    void editWithoutFocusedRowDoesNothing() {
        SetFunds({"Alpha"});
        QTest::mouseClick(C().btnEdit, Qt::LeftButton); // no editor opens: the test would wait in it
        QVERIFY(!window_->Modified());
    }

    // With no row left to select, the list must end up with neither a focused nor a selected row,
    // yet still take the keyboard focus from the button.
    void deletingTheOnlyFund() {
        SetFunds({"Alpha"});
        ClickRow("Alpha");
        QTest::mouseClick(C().btnDelete, Qt::LeftButton);
        QCOMPARE(C().lstFunds->RowCount(), 0);
        QCOMPARE(window_->Portfolio().Funds.Count(), 0);
        QCOMPARE(C().lstFunds->FocusedRow(), nullptr);
        QCOMPARE(C().lstFunds->SelectedRow(), nullptr);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().lstFunds));
        QVERIFY(window_->Modified());
    }

    // The row selected after a delete has the deleted fund's index in the portfolio, not its old
    // row number. Alpha is fund 1, so row 1 of Beta, Mid, Zeta is selected: Mid. The funds are
    // then Zeta, Mid, Beta; deleting Zeta, fund 0, selects row 0 of Beta, Mid: Beta.
    void deleteSelectsTheRowAtTheFundsIndex() {
        SetFunds({"Zeta", "Alpha", "Mid", "Beta"}); // rows: Alpha, Beta, Mid, Zeta
        ClickRow("Alpha");                          // Alpha is fund 1
        QTest::mouseClick(C().btnDelete, Qt::LeftButton);
        QCOMPARE(Rows(), QStringList({"Beta", "Mid", "Zeta"}));
        QCOMPARE(C().lstFunds->SelectedRow()->Caption(), QString("Mid"));
        ClickRow("Zeta"); // fund 0
        QTest::mouseClick(C().btnDelete, Qt::LeftButton);
        QCOMPARE(C().lstFunds->SelectedRow()->Caption(), QString("Beta"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().lstFunds));
    }

    void popUpMenuDoesWhatTheButtonsDo() {
        SetFunds({"Alpha", "Beta"});
        ClickRow("Beta");
        C().popDelete->trigger();
        QCOMPARE(Rows(), QStringList({"Alpha"}));
        // Must come before the trigger, which runs the editor and returns only after it has
        // closed.
        NameInNextEditor("Gamma");
        C().popAdd->trigger();
        QCOMPARE(Rows(), QStringList({"Alpha", "Gamma"}));
    }

    void unavailableGoalIsReported() {
        // Renaming the preset makes the lookup by the button's name fail. The window then reports
        // it in a single error box and leaves the former 80/20/0 in the fields, but still counts
        // as modified.
        window_->GoalPresets().FindByName("Income")->Name = "Retired";
        window_->SetModified(false);
        QTest::mouseClick(C().rdoIncome, Qt::LeftButton);
        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        QCOMPARE(TMessageBoxes::Shown()[0].Text, QString("The asset allocation Income is unavailable."));
        QCOMPARE(TMessageBoxes::Shown()[0].Kind, TMsgKind::Error);
        QCOMPARE(Shares(), QStringList({"80", "20", "0"}));
        QVERIFY(window_->Modified());
    }

    // With an unknown name Growth is the chosen button, yet the stored 10/20/60 are not lost: they
    // become the custom goal. Showing a portfolio sets the modified flag even though the user has
    // changed nothing.
    void showPortfolioWithUnknownGoalName() {
        TAssetInfo& goal = window_->Portfolio().Goal;
        goal.Name = "Adventurous";
        goal.Stocks = 10.0L;
        goal.Bonds = 20.0L;
        goal.Cash = 60.0L;
        window_->Portfolio().Invested = 2500;
        window_->SetModified(false);
        window_->ShowPortfolio();
        QVERIFY(C().rdoGrowth->isChecked());
        QCOMPARE(CustomShares(), QList<int>({10, 20, 60}));
        QCOMPARE(C().lblTotalInvested->text(), QString("$2,500"));
        QVERIFY(window_->Modified());

        // Just the name changes. The same shares now reach the fields, and 10 + 20 + 60 = 90%
        // raises the error.
        goal.Name = "Custom";
        window_->ShowPortfolio();
        QVERIFY(C().rdoCustom->isChecked());
        QCOMPARE(Shares(), QStringList({"10", "20", "60"}));
        VerifyTotal("90%", true);
    }

    // Each of the first three goal buttons stands level with the percentage field beside it.
    void goalButtonsStandLevelWithTheirFields() {
        const TMainControls& c = C();
        const std::array<TRadioButton*, 3> buttons = {c.rdoGrowth, c.rdoModerateGrowth, c.rdoConservativeGrowth};
        const std::array<TSpinEdit*, 3> fields = {c.spinStocks, c.spinBonds, c.spinCash};
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->geometry().center().y(), fields[i]->geometry().center().y());
            QVERIFY(buttons[i]->geometry().right() < fields[i]->x()); // and clear of it
        }
        // The last two buttons have no field beside them, so they are checked by spacing instead:
        // the step from Income to Custom equals the one before it, and Custom still ends inside
        // the group box.
        QCOMPARE(c.rdoCustom->y() - c.rdoIncome->y(), c.rdoIncome->y() - c.rdoConservativeGrowth->y());
        QVERIFY(c.rdoCustom->geometry().bottom() < c.grpAllocation->contentsRect().bottom());
    }

    // The name column takes all the room the return column leaves, with and without a scroll bar.
    void fundNamesTakeTheListsRoom_data() {
        QTest::addColumn<int>("funds");
        QTest::newRow("a few funds") << 3;
        QTest::newRow("more than the list shows") << 30;
    }
    void fundNamesTakeTheListsRoom() {
        QFETCH(int, funds);
        QStringList names = {"Money Market Reserve", "Short-Term Treasury", "Blue Chip Equity"};
        // Starts at 3 because three names are there already, so the list ends up with exactly the
        // number of funds the row asks for.
        for (int i = 3; i < funds; ++i) {
            names << QString("Fund %1").arg(i);
        }
        SetFunds(names);
        TSortedList& list = *C().lstFunds;
        // Retried, because the column widths may settle only after pending layout events, such as
        // a scroll bar appearing for 30 funds.
        QTRY_COMPARE(list.columnWidth(0) + list.columnWidth(1), list.viewport()->width());
        const QRect row = RowRect(list, list.FindRow("Money Market Reserve"));
        // The name column also holds the check box, so a row's height of extra room is asked for
        // beside the text.
        QVERIFY(list.fontMetrics().horizontalAdvance("Money Market Reserve") + row.height() < list.columnWidth(0));
    }

    // The Help button and Help > Contents open the contents; F1 the topic of the focused control.
    void helpOpensContentsAndF1TheControlsTopic() {
        QTest::mouseClick(C().bitHelp, Qt::LeftButton);
        C().mnuHelpContents->trigger();
        C().spinBonds->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // The fixture records the requested topics in order: one from the button, one from the
        // menu, and one from F1 in the bonds field.
        QCOMPARE(helpTopics_,
                 std::vector<int>({HelpTopics::Contents, HelpTopics::Contents, HelpTopics::AssetAllocation}));
        // Qt treats a key bound twice in a window as ambiguous and runs neither action. The menu
        // item therefore shows F1 merely as text after the tab character and has no shortcut of
        // its own.
        QVERIFY(C().mnuHelpContents->shortcut().isEmpty()); // one binding of F1, the window's
        QVERIFY(C().mnuHelpContents->text().endsWith("\tF1"));
    }

    // Tab and Shift+Tab into the goal group land on the goal that is chosen, and leave the group
    // from there.
    void tabIntoTheGoalGroupLandsOnTheChosenGoal() {
        QTest::mouseClick(C().rdoIncome, Qt::LeftButton);
        C().mskToInvest->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().rdoIncome));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The focus may rest on the spin field or on the edit inside it, so either is accepted.
        // Arriving here also shows that Tab skipped Custom, which follows Income in the group.
        QTRY_VERIFY(QApplication::focusWidget() == C().spinStocks ||
                    C().spinStocks->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().rdoIncome));
        QVERIFY(C().rdoIncome->isChecked());
    }

    void tabOrderAndHints() {
        const TMainControls& c = C();
        const QList<QWidget*> expected = {
            c.mskInvested, c.mskToInvest, c.rdoGrowth,  c.rdoModerateGrowth, c.rdoConservativeGrowth,
            c.rdoIncome,   c.rdoCustom,   c.spinStocks, c.spinBonds,         c.spinCash,
            c.lstFunds,    c.btnAdd,      c.btnEdit,    c.btnDelete,         c.bitHelp,
            c.btnAnalyze};
        QList<QWidget*> chain;
        QWidget* w = c.mskInvested;
        // The focus chain is a ring that also runs through widgets not listed here, such as inner
        // parts of the controls. The walk keeps the listed ones in the order met and stops when it
        // is back at its start.
        do {
            if (expected.contains(w) && !chain.contains(w)) {
                chain << w;
            }
            w = w->nextInFocusChain();
        } while (w != c.mskInvested);
        QCOMPARE(chain, expected);
        QVERIFY(c.lstFunds->focusPolicy() & Qt::TabFocus);
        QCOMPARE(c.mskToInvest->toolTip(), QString("The amount you expect to add in the near future"));
        QCOMPARE(c.rdoIncome->toolTip(), QString("20% Stocks, 60% Bonds, 20% Cash"));
        QCOMPARE(c.lblTotalPercent->toolTip(), QString("This value must equal 100%"));
        QCOMPARE(c.lstFunds->toolTip(), QString("Double-click to edit fund"));
        QCOMPARE(c.btnAnalyze->toolTip(), QString("Meet your allocation goal and maximize return!"));
        QCOMPARE(c.hdrFunds->width(), c.lstFunds->width());
        // The list starts one pixel above the header's lower edge, so that their borders share a
        // line.
        QCOMPARE(c.lstFunds->y(), c.hdrFunds->y() + c.hdrFunds->height() - 1);
    }

    // Without a mouse: Tab from the percentage fields reaches the list's first row, the arrows
    // move along it, Space ticks, Enter edits and Delete deletes the focused fund, each as its
    // button does; a screen reader hears the row's name, tick and return.
    void theFundListWorksFromTheKeyboard() {
        SetFunds({"Gamma", "Beta", "Alpha"});
        window_->Portfolio().Funds.Items(1).Selected = false; // Beta
        window_->FillFundList();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        C().spinCash->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().lstFunds));
        QTest::keyClick(C().lstFunds, Qt::Key_Home);
        QCOMPARE(C().lstFunds->FocusedRow()->Caption(), QString("Alpha"));
        QTest::keyClick(C().lstFunds, Qt::Key_Down);
        QCOMPARE(C().lstFunds->FocusedRow()->Caption(), QString("Beta"));

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(C().lstFunds);
        // The list's focused child stands for the focused row, which is what a screen reader
        // announces. It is asked for anew after Space below, so the tick is read from the current
        // state.
        QAccessibleInterface* spoken = list->focusChild();
        QVERIFY(spoken != nullptr);
        QCOMPARE(spoken->text(QAccessible::Name), QString("Beta"));
        QCOMPARE(spoken->text(QAccessible::Description), QString("Return 7.5%"));
        QVERIFY(spoken->state().checkable);
        QVERIFY(!spoken->state().checked);

        QTest::keyClick(C().lstFunds, Qt::Key_Space);
        QVERIFY(window_->Portfolio().Funds.Items(1).Selected);
        QVERIFY(list->focusChild()->state().checked);

        NameInNextEditor("Omega");
        QTest::keyClick(C().lstFunds, Qt::Key_Return);
        QCOMPARE(Rows(), QStringList({"Alpha", "Gamma", "Omega"}));
        QVERIFY(window_->Modified());

        // The editor has just closed. The window must be active again before the list can take the
        // focus, and nothing activates it by itself offscreen.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        C().lstFunds->setFocus();
        C().lstFunds->SetFocusedAndSelected(C().lstFunds->FindRow("Gamma"));
        QTest::keyClick(C().lstFunds, Qt::Key_Delete);
        QCOMPARE(Rows(), QStringList({"Alpha", "Omega"}));
        QCOMPARE(window_->Portfolio().Funds.Count(), 2);
        // The list keeps the focus, on the row that takes the deleted fund's place (Gamma was fund 0):
        // Space ticks it and deletes nothing.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().lstFunds));
        QCOMPARE(C().lstFunds->FocusedRow()->Caption(), QString("Alpha"));
        // The tick is read before the key and compared with its opposite afterwards, so the check
        // holds whichever state the row was in.
        const bool ticked = C().lstFunds->FocusedRow()->Checked();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(Rows(), QStringList({"Alpha", "Omega"}));
        QCOMPARE(C().lstFunds->FindRow("Alpha")->Checked(), !ticked);
    }

    // The total's label gives its value as the name, so its caption "Total Invested" has to come
    // through the description. Setting the text from code must update the total as typing does,
    // since the spoken name is read from it.
    void screenReaderNames() {
        auto name = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
        QCOMPARE(name(C().mskInvested), QString("I have this much money invested"));
        QCOMPARE(name(C().spinCash), QString("% Cash"));
        C().mskToInvest->setText("1000");
        QCOMPARE(name(C().lblTotalInvested), QString("$1,000"));
        QCOMPARE(QAccessible::queryAccessibleInterface(C().lblTotalInvested)->text(QAccessible::Description),
                 QString("Total Invested"));
        QCOMPARE(C().imgAlert1->accessibleDescription(), QString("The allocation does not total 100%"));
        QCOMPARE(name(C().lstFunds), QString("These are the funds I want to invest in"));
    }
};

// The class is declared in a source file and not in a header, so the generated meta-object code is
// included after it; without that the Q_OBJECT class does not link.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
