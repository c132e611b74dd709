// SPDX-License-Identifier: GPL-3.0-or-later
// The fund editor driven as a user would: starting values, the checks of OK in their order, the
// key filters, add and edit modes, and the ways out.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "LabelText.h"
#include "ModalDriver.h"
#include "forms/FundEditor.h"
#include "platform/AlertPicture.h"
#include "platform/Edit.h"
#include "platform/HelpRequest.h"
#include "platform/SpinEdit.h"

namespace {
double StoredReal6(long double decimal) { return double(FromReal6(Real6(decimal))); }
} // namespace

// One object serves every test function and data row, so what a test leaves in the members has to
// be undone by init and cleanup.
class FundEditorTest : public QObject {
    Q_OBJECT

private:
    // The editor works on this list, so the list is declared first: members are destroyed in
    // reverse order and the editor goes before it.
    TFundInfoList funds_;
    std::unique_ptr<TfrmFundEditor> editor_;

    // Valid only between Open and cleanup; before that there is no editor to ask.
    const TFundEditorControls& C() const { return editor_->Controls(); }

    // The shares total 100 and the return is valid, so a fund made here passes the checks of OK
    // until a test changes it.
    TFundInfo& AddFund(const std::string& name) {
        TFundInfo& fund = funds_.Add();
        fund.Name = name;
        fund.Return = 8.0;
        fund.Allocation.Stocks = 50.0L;
        fund.Allocation.Bonds = 50.0L;
        fund.Allocation.Cash = 0.0L;
        return fund;
    }

    // The name picks the fund to edit and is left empty when adding. A second call replaces the
    // earlier editor, and the new one is built before the old one is destroyed. The wait at the
    // end is needed because the focus checks and key presses rely on an active window.
    void Open(TFundEditorMode mode, const std::string& name = "") {
        editor_ = std::make_unique<TfrmFundEditor>(nullptr, funds_, mode, name);
        editor_->FormActivate();
        editor_->show();
        editor_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor_.get()));
    }

    // Replaces a field's text as a user would: select it all, delete it, type the new text.
    static void Retype(TEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Catches a key the field has refused, so this helper fits only text that the field takes
        // in full.
        QCOMPARE(field->text(), text);
    }

    // The fields change one after another, so the total passes through values in between; check it
    // only after the call.
    void SetShares(const QString& stocks, const QString& bonds, const QString& cash) {
        Retype(C().editStocks, stocks);
        Retype(C().editBonds, bonds);
        Retype(C().editCash, cash);
    }

    void ClickOK() { QTest::mouseClick(C().bitOK, Qt::LeftButton); }

    // The texts of the boxes recorded so far, oldest first; ClearShown starts the record anew.
    QStringList Shown() const {
        QStringList texts;
        for (const TShownMessageBox& box : TMessageBoxes::Shown()) {
            texts << box.Text;
        }
        return texts;
    }

    // The dialog refused OK with this warning and changed nothing.
    void VerifyRefused(const QString& warning, int fundCount) {
        // The whole list is compared, so a second warning after the expected one fails as well.
        QCOMPARE(Shown(), QStringList({warning}));
        QCOMPARE(TMessageBoxes::Shown().back().Kind, TMsgKind::Warning);
        QCOMPARE(TMessageBoxes::Shown().back().Buttons, TMsgButtons::OK);
        QVERIFY(editor_->isVisible());
        // drNone means that no button has ended the dialog yet.
        QCOMPARE(editor_->DialogResult(), int(drNone));
        QCOMPARE(funds_.Count(), fundCount);
    }

    // A wrong total shows itself in four ways that have to agree: bold text, both pictures and
    // AllocationError. The pictures count as visible only while the window is shown, so Open must
    // come first.
    void VerifyTotal(const QString& caption, bool error) {
        QCOMPARE(C().lblTotalPercent->text(), caption);
        QCOMPARE(C().lblTotalPercent->font().bold(), error);
        QCOMPARE(C().imgAlert1->isVisible(), error);
        QCOMPARE(C().imgAlert2->isVisible(), error);
        QCOMPARE(editor_->AllocationError(), error);
    }

private slots:
    // Scripting must be on before a test can provoke a warning, or the message box would wait for
    // a user. The list is emptied because the previous test may have filled it.
    void init() {
        TMessageBoxes::SetScripted(true);
        funds_.Resize(0);
    }

    // The editor goes first, while message boxes are still scripted. The help handler is taken
    // away because it refers to a vector local to the test that set it.
    void cleanup() {
        editor_.reset();
        TMessageBoxes::SetScripted(false);
        HelpRequest::SetHandler(nullptr);
    }

    // However wide the total, the alert pictures keep a gap from it and from the caption.
    void alertsStandClearOfTheTotal_data() {
        QTest::addColumn<QStringList>("shares");
        QTest::addColumn<QString>("total");
        QTest::newRow("101.0%") << QStringList{"60", "30", "11"} << "101.0%";
        QTest::newRow("190.0%") << QStringList{"60", "30", "100"} << "190.0%";
        QTest::newRow("90.0%") << QStringList{"60", "30", ""} << "90.0%";
        QTest::newRow("2100.0%") << QStringList{"1000", "1000", "100"} << "2100.0%";
        QTest::newRow("the widest, 29997.0%") << QStringList{"9999", "9999", "9999"} << "29997.0%";
    }
    // The rows run from a short total to a very wide one, since a centred or growing text would
    // run into a picture on either side.
    void alertsStandClearOfTheTotal() {
        QFETCH(QStringList, shares);
        QFETCH(QString, total);
        Open(TFundEditorMode::Add);
        SetShares(shares[0], shares[1], shares[2]);
        VerifyTotal(total, true);
        // The rectangle of the drawn text, not of the label, which may be wider than its text.
        const QRect text = LabelTextRect(*C().lblTotalPercent);
        QVERIFY(C().lblTotalPercent->geometry().contains(text)); // not clipped
        // QRect::right() is the last pixel inside the rectangle, so this asks for at least two
        // free pixels: a picture that ends at 10 needs text that starts at 13 or later.
        QVERIFY2(C().imgAlert1->geometry().right() + 2 < text.left(), qPrintable(total));
        QVERIFY2(text.right() + 2 < C().imgAlert2->geometry().left(), qPrintable(total));
        const QLabel* caption = nullptr;
        for (const QLabel* label : C().lblTotalPercent->parentWidget()->findChildren<QLabel*>()) {
            // The caption is found by its text among the labels around the total; a label that
            // does not match leaves the earlier find in place.
            caption = label->text() == "Total" ? label : caption;
        }
        QVERIFY(caption != nullptr);
        QVERIFY(C().imgAlert2->geometry().right() + 2 < caption->x());
        QCOMPARE(ClippedControls(*editor_), QStringList());
    }

    // The list already holds "Fund 1", so the editor must propose the next free number. OK is
    // pressed without any typing, which shows that the starting values pass the checks by
    // themselves.
    void newFundStartsWithItsStartingValues() {
        AddFund("Fund 1");
        Open(TFundEditorMode::Add);
        QCOMPARE(editor_->windowTitle(), QString("Mutual Fund Editor"));
        QCOMPARE(ClippedControls(*editor_), QStringList());
        QCOMPARE(C().txtName->text(), QString("Fund 2"));
        QCOMPARE(C().txtName->selectedText(), QString("Fund 2"));
        QCOMPARE(editor_->focusWidget(), static_cast<QWidget*>(C().txtName));
        QCOMPARE(C().txtReturn->text(), QString("10.00"));
        QCOMPARE(C().editStocks->text(), QString("60.0"));
        QCOMPARE(C().editBonds->text(), QString("30.0"));
        QCOMPARE(C().editCash->text(), QString("10.0"));
        QVERIFY(!C().chkMinimum->isChecked());
        QCOMPARE(C().spinMinimum->Text(), QString("500"));
        QVERIFY(!C().spinMinimum->isEnabled());
        QVERIFY(!C().lblMinimum->isEnabled());
        VerifyTotal("100.0%", false);
        QCOMPARE(funds_.Count(), 1); // nothing is added before OK

        ClickOK();
        QCOMPARE(editor_->DialogResult(), int(drOK));
        QVERIFY(!editor_->isVisible());
        QCOMPARE(funds_.Count(), 2);
        const TFundInfo& added = funds_.Items(1);
        QCOMPARE(added.Name.str(), std::string("Fund 2"));
        QCOMPARE(added.Return, 10.0);
        QCOMPARE(FromReal6(added.Allocation.Stocks), 60.0L);
        QCOMPARE(FromReal6(added.Allocation.Bonds), 30.0L);
        QCOMPARE(FromReal6(added.Allocation.Cash), 10.0L);
        QVERIFY(!added.HasMinimum);
        // The amount is stored even though the minimum is switched off, so it is there when the
        // user switches it on.
        QCOMPARE(FromReal6(added.Minimum), 500.0L);
        QVERIFY(added.Selected);
        QCOMPARE(editor_->FundName(), std::string("Fund 2"));
    }

    // The accepted range starts above 0 and includes 100; an empty field is refused just like 0.
    void returnIsChecked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("stored");
        QTest::newRow("0") << "0" << false << 0.0;
        QTest::newRow("0.00") << "0.00" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("100.5") << "100.5" << false << 0.0;
        QTest::newRow("100") << "100" << true << 100.0;
        // 0.01 has no exact binary form, so the expected value takes the same rounding through
        // Real6. 0.125 is one eighth and needs none.
        QTest::newRow("0.01") << "0.01" << true << StoredReal6(0.01L);
        QTest::newRow(".125") << ".125" << true << 0.125;
    }
    void returnIsChecked() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(double, stored);
        Open(TFundEditorMode::Add);
        Retype(C().txtReturn, typed);
        // Moves the focus away from the return field, so that finding it there after a refusal
        // shows that OK put it back.
        C().txtName->setFocus();
        ClickOK();
        if (!accepted) {
            VerifyRefused("Please enter a valid rate of return.", 0);
            QCOMPARE(editor_->focusWidget(), static_cast<QWidget*>(C().txtReturn));
            return;
        }
        QVERIFY(Shown().isEmpty());
        QCOMPARE(funds_.Count(), 1);
        QCOMPARE(funds_.Items(0).Return, stored);
    }

    // An empty share counts as 0, so 50 and 50 alone are enough. 33.3 three times makes 99.9 and
    // is refused: a tenth missing is not forgiven.
    void sharesMustTotal100_data() {
        QTest::addColumn<QString>("stocks");
        QTest::addColumn<QString>("bonds");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("error");
        QTest::newRow("50/50/empty") << "50"
                                     << "50"
                                     << ""
                                     << "100.0%" << false;
        QTest::newRow("60/30/11") << "60"
                                  << "30"
                                  << "11"
                                  << "101.0%" << true;
        QTest::newRow("2.25/2.25/95.5") << "2.25"
                                        << "2.25"
                                        << "95.5"
                                        << "100.0%" << false;
        QTest::newRow("33.3 three times") << "33.3"
                                          << "33.3"
                                          << "33.3"
                                          << "99.9%" << true;
        // The Real6 sum is a unit in the last place above 100; the decimal sum is 100 (see
        // IsHundredPercent).
        QTest::newRow("16.2/83.8/empty") << "16.2"
                                         << "83.8"
                                         << ""
                                         << "100.0%" << false;
        // A field with nothing but a point counts as 0 as well, so the sum is 0 + 100 + 0.
        QTest::newRow("lone points") << "."
                                     << "100"
                                     << "."
                                     << "100.0%" << false;
    }
    void sharesMustTotal100() {
        QFETCH(QString, stocks);
        QFETCH(QString, bonds);
        QFETCH(QString, cash);
        QFETCH(QString, total);
        QFETCH(bool, error);
        Open(TFundEditorMode::Add);
        SetShares(stocks, bonds, cash);
        // The total follows the typing, before OK is pressed.
        VerifyTotal(total, error);
        ClickOK();
        if (error) {
            VerifyRefused("The asset allocation for this fund must total 100%.", 0);
            return;
        }
        QCOMPARE(funds_.Count(), 1);
        const TAssetInfo& shares = funds_.Items(0).Allocation;
        // The expected share is read from the typed text with GetTextValue, so both sides carry
        // the same Real6 rounding.
        QCOMPARE(FromReal6(shares.Stocks), FromReal6(GetTextValue(stocks.toStdString())));
        QCOMPARE(FromReal6(shares.Cash), FromReal6(GetTextValue(cash.toStdString())));
    }

    // Both the return and the total of 101 are wrong, yet a single warning is expected: OK stops
    // at the first check that fails.
    void returnWarningComesFirst() {
        Open(TFundEditorMode::Add);
        Retype(C().txtReturn, "0");
        SetShares("60", "30", "11");
        ClickOK();
        VerifyRefused("Please enter a valid rate of return.", 0);
    }

    // Blanks at both ends are cut before the name is compared, so "  Fund 1  " is taken and "   "
    // counts as empty. The comparison minds letter case, so "fund 1" may stand beside "Fund 1".
    void newFundNameIsTrimmedAndMustBeFree_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("stored");
        QTest::newRow("taken, with blanks") << "  Fund 1  "
                                            << "This fund name already exists!  Please enter another name."
                                            << "";
        QTest::newRow("other letter case") << "fund 1"
                                           << ""
                                           << "fund 1";
        QTest::newRow("only blanks") << "   "
                                     << "Please enter a fund name."
                                     << "";
        QTest::newRow("empty") << ""
                               << "Please enter a fund name."
                               << "";
        QTest::newRow("free, with blanks") << " Gamma "
                                           << ""
                                           << "Gamma";
    }
    void newFundNameIsTrimmedAndMustBeFree() {
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        QFETCH(QString, stored);
        AddFund("Fund 1");
        Open(TFundEditorMode::Add);
        Retype(C().txtName, typed);
        ClickOK();
        if (!warning.isEmpty()) {
            VerifyRefused(warning, 1);
            return;
        }
        // The new fund goes to the end of the list, after the one added above.
        QCOMPARE(funds_.Count(), 2);
        QCOMPARE(QString::fromStdString(funds_.Items(1).Name.str()), stored);
        QCOMPARE(QString::fromStdString(editor_->FundName()), typed); // as typed, for the caller
    }

    // The name checks belong to adding only. While editing, an empty name, a name already used by
    // another fund and one with blanks around it are stored exactly as typed.
    void editedNameIsStoredAsTypedWithoutChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied") << "";
        QTest::newRow("another fund's name") << "Beta";
        QTest::newRow("with blanks") << " Alpha ";
    }
    void editedNameIsStoredAsTypedWithoutChecks() {
        QFETCH(QString, typed);
        AddFund("Alpha");
        AddFund("Beta");
        Open(TFundEditorMode::Edit, "Alpha");
        QCOMPARE(C().txtName->text(), QString("Alpha"));
        QCOMPARE(C().txtReturn->text(), QString("8.00"));
        Retype(C().txtName, typed);
        ClickOK();
        QVERIFY(Shown().isEmpty());
        // The fund is changed in its place: the count stays at 2 and Alpha's entry keeps index 0.
        QCOMPARE(funds_.Count(), 2);
        QCOMPARE(QString::fromStdString(funds_.Items(0).Name.str()), typed);
        QCOMPARE(editor_->DialogResult(), int(drOK));
    }

    // The editor shows fewer decimals than it stores, so a fund it accepted can be refused when
    // opened again. 2.25 is shown as 2.3, and 2.3 + 2.3 + 95.5 makes 100.1 where the typed shares
    // made 100.
    void enteredValuesReopenRounded() {
        Open(TFundEditorMode::Add);
        Retype(C().txtName, "Rounded");
        Retype(C().txtReturn, ".125");
        SetShares("2.25", "2.25", "95.5");
        ClickOK();
        QCOMPARE(funds_.Count(), 1);

        Open(TFundEditorMode::Edit, "Rounded");
        QCOMPARE(C().txtReturn->text(), QString("0.13"));
        QCOMPARE(C().editStocks->text(), QString("2.3"));
        QCOMPARE(C().editBonds->text(), QString("2.3"));
        QCOMPARE(C().editCash->text(), QString("95.5"));
        VerifyTotal("100.1%", true);
        ClickOK();
        VerifyRefused("The asset allocation for this fund must total 100%.", 1);
        QCOMPARE(funds_.Items(0).Return, 0.125); // nothing written yet

        // Taking the tenth off again gives 2.3 + 2.3 + 95.4 = 100.0.
        Retype(C().editCash, "95.4");
        VerifyTotal("100.0%", false);
        ClickOK();
        QCOMPARE(editor_->DialogResult(), int(drOK));
        // What the fields show is what gets written, so the second OK replaces 0.125 by 0.13
        // although nobody touched the return.
        QCOMPARE(funds_.Items(0).Return, StoredReal6(0.13L));
        QCOMPARE(FromReal6(funds_.Items(0).Allocation.Stocks), FromReal6(Real6(2.3L)));
    }

    void keyReplacesSelectedShare_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digit") << int(Qt::Key_7) << "7";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "";
        QTest::newRow("point") << int(Qt::Key_Period) << ".";
    }
    void keyReplacesSelectedShare() {
        QFETCH(int, key);
        QFETCH(QString, expected);
        Open(TFundEditorMode::Add);
        // Typing leaves the text unselected, so the selection checked below can come only from the
        // click.
        Retype(C().editBonds, "45");
        QTest::mouseClick(C().editBonds, Qt::LeftButton); // a click selects the whole text
        QCOMPARE(C().editBonds->selectedText(), QString("45"));
        // A key that is allowed replaces the selection; for the point this leaves a lone ".",
        // which the total counts as 0.
        QTest::keyClick(C().editBonds, Qt::Key(key), Qt::NoModifier);
        QCOMPARE(C().editBonds->text(), expected);
    }

    void secondPointRefusedInSharesOnly() {
        Open(TFundEditorMode::Add);
        Retype(C().editStocks, "12.5");
        // The share field drops a second point, and the letter and the minus sign after it, as
        // they are typed.
        QTest::keyClick(C().editStocks, '.');
        QTest::keyClicks(C().editStocks, "x-");
        QCOMPARE(C().editStocks->text(), QString("12.5"));

        Retype(C().txtReturn, "12.5");
        // The return field lets the second point in, so the bad number is found only when OK reads
        // it.
        QTest::keyClick(C().txtReturn, '.');
        QCOMPARE(C().txtReturn->text(), QString("12.5."));
        // The shares total 100, so the return alone can hold up OK.
        SetShares("50", "50", "");
        ClickOK();
        QCOMPARE(Shown(), QStringList({"'12.5.' is not a valid number."}));
        // Text that cannot be read as a number is reported as an error, unlike the warnings for
        // values that are read but not allowed.
        QCOMPARE(TMessageBoxes::Shown().back().Kind, TMsgKind::Error);
        QVERIFY(editor_->isVisible());
        QCOMPARE(funds_.Count(), 0);
    }

    void pastedShareThatIsNoNumberWritesNothing() {
        AddFund("Alpha");
        Open(TFundEditorMode::Edit, "Alpha");
        C().editBonds->setFocus();
        C().editBonds->selectAll();
        QApplication::clipboard()->setText("1..2");
        // Pasting gets past the filter that drops a second typed point, so "1..2" does land in the
        // field.
        QTest::keyClick(C().editBonds, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(C().editBonds->text(), QString("1..2"));
        // The message comes at once, from the change of the text and without OK. Only the last one
        // is compared, since their number is not part of the check.
        QVERIFY(!Shown().isEmpty());
        QCOMPARE(Shown().last(), QString("'1..2' is not a valid number."));
        VerifyTotal("100.0%", false); // the total stays as it was
        // Clears the messages of the paste, so that the list compared after OK holds only what OK
        // itself reports.
        TMessageBoxes::ClearShown();

        // The name is changed too, although it is valid. It must still read "Alpha" after OK,
        // which shows that the bad share is found before anything is written to the fund.
        Retype(C().txtName, "Renamed");
        ClickOK();
        QCOMPARE(Shown(), QStringList({"'1..2' is not a valid number."}));
        QCOMPARE(funds_.Items(0).Name.str(), std::string("Alpha"));
        QCOMPARE(FromReal6(funds_.Items(0).Allocation.Bonds), 50.0L);
        QVERIFY(editor_->isVisible());
    }

    void minimumInvestment() {
        Open(TFundEditorMode::Add);
        // Ticking the box enables the amount, moves the focus to it and selects its text, which
        // the following checks go through in turn.
        QTest::mouseClick(C().chkMinimum, Qt::LeftButton);
        QVERIFY(C().spinMinimum->isEnabled());
        QVERIFY(C().lblMinimum->isEnabled());
        QCOMPARE(editor_->focusWidget(), static_cast<QWidget*>(C().spinMinimum));
        QCOMPARE(C().spinMinimum->Edit()->selectedText(), QString("500")); // what is typed replaces it
        // Deletes the selected 500 in one stroke and leaves the field empty.
        QTest::keyClick(C().spinMinimum, Qt::Key_Backspace);
        QTest::keyClick(C().spinMinimum, Qt::Key_Tab); // leaving an empty field writes 0
        QCOMPARE(C().spinMinimum->Text(), QString("0"));
        QTest::mouseClick(C().spinMinimum->Edit(), Qt::LeftButton);
        // The letter is dropped and the digits take the place of the 0, so the field reads 2500.
        QTest::keyClicks(C().spinMinimum, "25a00");
        QCOMPARE(C().spinMinimum->Text(), QString("2500"));
        // One step upwards adds 100.
        QTest::keyClick(C().spinMinimum, Qt::Key_Up);
        QCOMPARE(C().spinMinimum->Text(), QString("2600"));
        ClickOK();
        QVERIFY(funds_.Items(0).HasMinimum);
        QCOMPARE(FromReal6(funds_.Items(0).Minimum), 2600.0L);

        // "Fund 1" is the name the editor proposed for the empty list, and it was accepted
        // unchanged above.
        Open(TFundEditorMode::Edit, "Fund 1");
        QVERIFY(C().chkMinimum->isChecked());
        QVERIFY(C().spinMinimum->isEnabled());
        // The box is ticked from the stored fund this time, and that must not pull the focus away
        // from the name as a click does.
        QCOMPARE(editor_->focusWidget(), static_cast<QWidget*>(C().txtName));
        QTest::mouseClick(C().chkMinimum, Qt::LeftButton);
        QVERIFY(!C().spinMinimum->isEnabled());
        ClickOK();
        QVERIFY(!funds_.Items(0).HasMinimum);
        QCOMPARE(FromReal6(funds_.Items(0).Minimum), 2600.0L); // kept for when it is switched on
    }

    // The name field takes é and € but refuses the arrow and the emoji, so "Caf" followed by the
    // four characters ends as "Café€".
    void nameRefusesCharactersTheFileCannotHold() {
        Open(TFundEditorMode::Add);
        Retype(C().txtName, "Caf");
        for (const char* c : {"\xC3\xA9", "\xE2\x86\x92", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) { // é → € 😀
            // The character travels as the text of the event; the key code says nothing about it.
            QTest::sendKeyEvent(QTest::Click, C().txtName, Qt::Key_unknown, QString::fromUtf8(c), Qt::NoModifier);
        }
        QCOMPARE(C().txtName->text(), QString::fromUtf8("Caf\xC3\xA9\xE2\x82\xAC"));
        // One refused character turns away the whole paste, the plain letters around it included.
        // The literal is split because B is a hexadecimal digit and would otherwise be read as
        // part of the escape before it.
        QApplication::clipboard()->setText(
            QString::fromUtf8("A\xE2\x86\x92"
                              "B"));
        QTest::keyClick(C().txtName, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(C().txtName->text(), QString::fromUtf8("Caf\xC3\xA9\xE2\x82\xAC"));
        // Five characters are already there, so 25 of the 40 fit before the limit of 30 is
        // reached.
        QTest::keyClicks(C().txtName, QString(40, 'x'));
        QCOMPARE(C().txtName->text().size(), 30);
    }

    void enterConfirmsAndHelpOpensTopic7() {
        std::vector<int> topics;
        // Stores the topic in place of opening the help; cleanup removes the handler before it
        // could outlive the vector.
        HelpRequest::SetHandler([&](QWidget*, int topic) { topics.push_back(topic); });
        Open(TFundEditorMode::Add);
        QTest::mouseClick(C().bitHelp, Qt::LeftButton);
        C().txtReturn->setFocus();
        QTest::keyClick(C().txtReturn, Qt::Key_F1);
        // One request comes from the button and one from F1 pressed inside a field, both for the
        // same topic.
        QCOMPARE(topics, std::vector<int>({7, 7}));
        QVERIFY(editor_->isVisible());
        // Enter inside a field works like OK. The starting values are valid, so the fund is added.
        QTest::keyClick(C().txtReturn, Qt::Key_Return);
        QCOMPARE(editor_->DialogResult(), int(drOK));
        QCOMPARE(funds_.Count(), 1);
    }

    // Closing the window by its close box gives drNone, not drCancel, so a caller that wants to
    // know whether changes were accepted has to compare with drOK.
    void waysOut_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("result");
        QTest::newRow("Cancel") << "Cancel" << int(drCancel);
        QTest::newRow("Escape") << "Escape" << int(drCancel);
        QTest::newRow("close box") << "close box" << int(drNone);
        QTest::newRow("OK") << "OK" << int(drOK);
    }
    void waysOut() {
        QFETCH(QString, way);
        QFETCH(int, result);
        AddFund("Alpha");
        // Has to be registered before ShowFundEditor, which returns only when the dialog has
        // closed.
        WhenModalOpens<TfrmFundEditor>([way](TfrmFundEditor& editor) {
            QTest::keyClicks(editor.Controls().txtName, "Changed");
            editor.Controls().editCash->selectAll();
            // Cash goes from 0 to 5, so the shares now total 50 + 50 + 5 = 105 and OK would refuse
            // them.
            QTest::keyClick(editor.Controls().editCash, Qt::Key_5);
            if (way == "Cancel") {
                QTest::mouseClick(editor.Controls().bitCancel, Qt::LeftButton);
            } else if (way == "Escape") {
                QTest::keyClick(editor.Controls().txtName, Qt::Key_Escape);
            } else if (way == "close box") {
                editor.close();
            } else {
                // Brings the total back to 45 + 50 + 5 = 100, so that OK accepts the fund.
                editor.Controls().editBonds->setText("45");
                QTest::mouseClick(editor.Controls().bitOK, Qt::LeftButton);
            }
        });
        // Goes in as the name of the fund to edit and comes back with the new name, but only after
        // OK; the other ways out leave it alone.
        std::string name = "Alpha";
        QCOMPARE(ShowFundEditor(nullptr, name, funds_, TFundEditorMode::Edit), result);
        const bool accepted = result == drOK;
        QCOMPARE(name, std::string(accepted ? "Changed" : "Alpha"));
        QCOMPARE(funds_.Items(0).Name.str(), std::string(accepted ? "Changed" : "Alpha"));
        // The fund itself follows the same rule: the typed 5 reaches the list only through OK.
        QCOMPARE(FromReal6(funds_.Items(0).Allocation.Cash), accepted ? 5.0L : 0.0L);
        QCOMPARE(funds_.Count(), 1);
    }
};

QTEST_MAIN(FundEditorTest)
#include "FundEditorTest.moc"
