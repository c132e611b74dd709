// SPDX-License-Identifier: GPL-3.0-or-later
// The edit controls of the forms: notifications from code, key filters, limits and the text rule,
// the spin edit's range and the radio button's click.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "logic/GoalView.h"
#include "platform/Edit.h"
#include "platform/FormStyle.h"
#include "platform/RadioButton.h"
#include "platform/SpinEdit.h"

namespace {
// Drives the edit, the spin edit and the radio button with synthetic keys, clicks, pastes and
// focus changes, and compares the text, selection and signals that result. Most tests share one
// window with three fields, which init rebuilds before each test function and data row, so that
// filters, limits and connections do not carry over. Tests that type usually move the focus with
// Focus first, which selects a field's text and so decides whether the input replaces it or adds
// to it. This function serves as the text rule for pasted text.
bool IsWholeNumber(const QString& text) { return FieldInteger(text.toStdString()).has_value(); }
} // namespace

class EditControlsTest : public QObject {
    Q_OBJECT

private:
    // A window with two fields to move the focus between.
    QWidget window_;
    // The window owns these fields and init replaces them, so a pointer is good for one test run
    // only.
    TEdit* edit_ = nullptr;
    TSpinEdit* spin_ = nullptr;
    TEdit* other_ = nullptr;

    // Waits until the focus has really arrived. A spin edit may pass it to the field inside it, so
    // a focused descendant counts as well; with no focused widget at all, isAncestorOf gets null
    // and answers false.
    void Focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        QVERIFY(QTest::qWaitFor([w] { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); }));
    }

private slots:
    void init() {
        // findChildren returns a finished list, so deleting the children does not disturb the
        // loop.
        for (QWidget* child : window_.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            delete child;
        }
        // A widget takes a new layout only when it has none, so the old one must go first. On the
        // first run this is null, and deleting null does nothing.
        delete window_.layout();
        auto* layout = new QVBoxLayout(&window_);
        edit_ = new TEdit(&window_);
        spin_ = new TSpinEdit(&window_);
        other_ = new TEdit(&window_);
        layout->addWidget(edit_);
        layout->addWidget(spin_);
        layout->addWidget(other_);
        window_.show();
        window_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    // The order of the log is the proof: "changed 42" stands between "before" and "after" only if
    // the signal is raised inside setText and not later from the event loop.
    void textFromCodeNotifiesAtOnce() {
        QStringList log;
        connect(edit_, &TEdit::changed, this, [&] { log << "changed " + edit_->text(); });
        log << "before";
        edit_->setText("42");
        log << "after";
        edit_->setText("42"); // the same text is no change
        QCOMPARE(log, QStringList({"before", "changed 42", "after"}));

        log.clear();
        connect(spin_, &TSpinEdit::changed, this, [&] { log << "spin " + spin_->Text(); });
        spin_->SetText("7");
        QCOMPARE(log, QStringList({"spin 7"}));
    }

    void keyFilterDiscardsTypedCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters dropped") << "1a2b3"
                                         << "123";
        // The minus, the point and the trailing space are all refused, which leaves 45.
        QTest::newRow("signs dropped") << "-4.5 "
                                       << "45";
        QTest::newRow("only letters") << "xyz"
                                      << "";
    }
    void keyFilterDiscardsTypedCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QStringList seen;
        // The filter gets one character at a time and returns true to let it through.
        edit_->SetKeyFilter([&](const QString& c) {
            seen << c;
            return IsDigitCharacter(c) || c == BackspaceCharacter;
        });
        Focus(edit_);
        QTest::keyClicks(edit_, typed);
        QCOMPARE(edit_->text(), expected);
        QCOMPARE(seen.join(""), typed); // every typed character went through the filter
    }

    void keyFilterSeesBackspaceButNotEditingKeys() {
        QStringList seen;
        edit_->SetKeyFilter([&](const QString& c) {
            seen << (c == BackspaceCharacter ? QString("BS") : c);
            return true;
        });
        edit_->setText("123");
        Focus(edit_);
        // From "123", End and Backspace leave "12", Left puts the cursor before the 2, and Delete
        // leaves "1". Of these keys only Backspace may show up in the filter's log.
        QTest::keyClick(edit_, Qt::Key_End);
        QTest::keyClick(edit_, Qt::Key_Backspace);
        QTest::keyClick(edit_, Qt::Key_Left);
        QTest::keyClick(edit_, Qt::Key_Delete);
        QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier); // select all still works
        QCOMPARE(seen, QStringList({"BS"}));
        QCOMPARE(edit_->text(), QString("1"));
        QCOMPARE(edit_->selectedText(), QString("1"));
    }

    void discardedBackspaceLeavesText() {
        edit_->SetKeyFilter([](const QString& c) { return c != BackspaceCharacter; });
        edit_->setText("12");
        Focus(edit_);
        // End drops the selection made by the focus, so Backspace would remove just the 2 if the
        // filter let it through.
        QTest::keyClick(edit_, Qt::Key_End);
        QTest::keyClick(edit_, Qt::Key_Backspace);
        QCOMPARE(edit_->text(), QString("12"));
    }

    void nonAsciiCharacterReachesFilter() {
        QStringList seen;
        edit_->SetKeyFilter([&](const QString& c) {
            seen << c;
            return c != QString::fromUtf8("\xC3\xA9"); // refuses e-acute
        });
        Focus(edit_);
        // The key code says nothing here; the character travels in the event's text, so the filter
        // has to work from that. Each character is two bytes in UTF-8 but must reach the filter as
        // one call.
        QTest::sendKeyEvent(QTest::Click, edit_, Qt::Key_unknown, QString::fromUtf8("\xC3\xA9"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, edit_, Qt::Key_unknown, QString::fromUtf8("\xC3\xBC"), Qt::NoModifier);
        QCOMPARE(edit_->text(), QString::fromUtf8("\xC3\xBC"));
        QCOMPARE(seen.size(), 2);
    }

    // Typing stops at three characters, while text set from code keeps all seven. QLineEdit's own
    // maximum length would cut both.
    void lengthLimitHoldsForTheUserOnly() {
        edit_->SetMaxLength(3);
        Focus(edit_);
        QTest::keyClicks(edit_, "12345");
        QCOMPARE(edit_->text(), QString("123"));
        edit_->setText("9876543");
        QCOMPARE(edit_->text(), QString("9876543"));
    }

    void pastedTextFailingTheRuleIsRefused_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters") << "12a"
                                 << "5";
        QTest::newRow("decimal") << "1.5"
                                 << "5";
        // A paste that does not fit is refused whole; it is not trimmed to "512".
        QTest::newRow("too long") << "1234"
                                  << "5";
        // The 5 and the pasted 34 make three characters, exactly the limit.
        QTest::newRow("whole number") << "34"
                                      << "534";
    }
    void pastedTextFailingTheRuleIsRefused() {
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        edit_->SetMaxLength(3);
        edit_->SetTextRule(IsWholeNumber);
        edit_->setText("5");
        Focus(edit_);
        // The focus has selected the "5". Without End the paste would replace it, and "34" would
        // give 34 instead of 534.
        QTest::keyClick(edit_, Qt::Key_End);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit_->text(), expected);
    }

    void clickAndKeyReleaseAreNotified() {
        QSignalSpy clicks(edit_, &TEdit::clicked);
        QSignalSpy releases(edit_, &TEdit::keyReleased);
        QTest::mouseClick(edit_, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QTest::keyClick(edit_, Qt::Key_Right);
        QTest::keyClick(edit_, Qt::Key_5);
        QCOMPARE(releases.count(), 2);
        // The spy keeps the arguments of each signal: the first index picks the emission, the
        // second the argument, here the key code. The arrow key types no character but is notified
        // all the same.
        QCOMPARE(releases.at(0).at(0).toInt(), int(Qt::Key_Right));
        QCOMPARE(releases.at(1).at(0).toInt(), int(Qt::Key_5));
    }

    // A field that the program or the keyboard moves the focus to selects its whole text, so that
    // what the user types next replaces it; a click places the cursor, and a return to the window
    // keeps the selection as it was.
    void focusFromProgramOrKeyboardSelectsTheText_data() {
        QTest::addColumn<bool>("spin");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("selected");
        // Five focus reasons for each of the two controls give ten rows.
        for (bool spin : {false, true}) {
            const char* kind = spin ? "spin edit " : "edit ";
            QTest::addRow("%sfrom the program", kind) << spin << int(Qt::OtherFocusReason) << true;
            QTest::addRow("%sby Tab", kind) << spin << int(Qt::TabFocusReason) << true;
            QTest::addRow("%sby Shift+Tab", kind) << spin << int(Qt::BacktabFocusReason) << true;
            QTest::addRow("%sby a click", kind) << spin << int(Qt::MouseFocusReason) << false;
            QTest::addRow("%sby a return to the window", kind) << spin << int(Qt::ActiveWindowFocusReason) << false;
        }
    }
    void focusFromProgramOrKeyboardSelectsTheText() {
        QFETCH(bool, spin);
        QFETCH(int, reason);
        QFETCH(bool, selected);
        TEdit* field = spin ? spin_->Edit() : edit_;
        // The two pointer types have no common type for the conditional operator, so one side is
        // cast to QWidget.
        QWidget* target = spin ? static_cast<QWidget*>(spin_) : edit_;
        field->setText("500");
        Focus(other_);
        // Cleared while the focus is elsewhere, so a selection found later can only come from the
        // focus arriving.
        field->deselect();
        // For a spin edit the focus is given to the outer control, yet the field inside must end
        // up with it and apply the same selection rule.
        target->setFocus(Qt::FocusReason(reason));
        QVERIFY(QTest::qWaitFor([field] { return field->hasFocus(); }));
        QCOMPARE(field->selectedText(), selected ? QString("500") : QString());
        if (selected) {
            // Typed over the selected "500" this gives 1000; without the selection the digits
            // would be added to the old text.
            QTest::keyClicks(target, "1000");
            QCOMPARE(field->text(), QString("1000"));
        }
    }

    // A click that brings the focus selects the text as Tab does, so that 25000 typed over "0" is
    // 25000; the next click places the cursor, and a drag keeps what it selected.
    void clickThatBringsTheFocusSelectsTheText() {
        edit_->setText("0");
        Focus(other_);
        QTest::mouseClick(edit_, Qt::LeftButton);
        QTRY_VERIFY(edit_->hasFocus());
        QCOMPARE(edit_->selectedText(), QString("0"));
        QTest::keyClicks(edit_, "25000");
        QCOMPARE(edit_->text(), QString("25000"));
        // The field already has the focus, so this is a plain click. Two pixels from the left edge
        // lies before the first digit, hence cursor position 0.
        QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(2, edit_->height() / 2));
        QVERIFY(!edit_->hasSelectedText());
        QCOMPARE(edit_->cursorPosition(), 0);

        Focus(other_);
        const int y = edit_->height() / 2;
        const QPoint start(2, y);
        // The width of "250" and a small margin end the drag inside the five digits of "25000", so
        // a partial selection can be told from a whole one.
        const QPoint partWay(4 + QFontMetrics(edit_->font()).horizontalAdvance("250"), y);
        QTest::mousePress(edit_, Qt::LeftButton, {}, start);
        QTRY_VERIFY(edit_->hasFocus());
        // Built by hand so that the move reports the left button as held; a line edit extends its
        // selection only during such a move.
        QMouseEvent drag(QEvent::MouseMove, QPointF(partWay), edit_->mapToGlobal(QPointF(partWay)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit_, &drag);
        QTest::mouseRelease(edit_, Qt::LeftButton, {}, partWay);
        QVERIFY(edit_->hasSelectedText());
        // Five selected characters would mean that the release had selected everything and lost
        // the user's drag.
        QVERIFY(edit_->selectedText().size() < 5);
    }

    void spinEditBringsNumbersIntoRangeWhenLeft_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("above") << "150"
                               << "100";
        QTest::newRow("below") << "-5"
                               << "0";
        QTest::newRow("inside") << "42"
                                << "42";
        // An empty text is no number, so it is not raised to the minimum 0.
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void spinEditBringsNumbersIntoRangeWhenLeft() {
        QFETCH(QString, text);
        QFETCH(QString, afterLeaving);
        spin_->SetRange(0, 100);
        spin_->SetMaxLength(3);
        Focus(spin_);
        spin_->SetText(text);
        QSignalSpy exits(spin_, &TSpinEdit::exited);
        // Tab order follows the order of creation, so Tab goes from the spin edit to the field
        // made after it.
        QTest::keyClick(spin_, Qt::Key_Tab);
        QVERIFY(other_->hasFocus());
        QCOMPARE(spin_->Text(), afterLeaving);
        QCOMPARE(exits.count(), 1);
    }

    void spinEditArrowsStepWithinRange() {
        spin_->SetRange(0, 9999999);
        spin_->SetStep(100);
        spin_->SetMaxLength(7);
        QSignalSpy changes(spin_, &TSpinEdit::changed);
        QSignalSpy releases(spin_, &TSpinEdit::keyReleased);
        Focus(spin_);
        QTest::keyClick(spin_, Qt::Key_Up); // an empty text steps from 0
        QCOMPARE(spin_->Text(), QString("100"));
        QTest::keyClick(spin_, Qt::Key_Down);
        QTest::keyClick(spin_, Qt::Key_Down);
        QCOMPARE(spin_->Text(), QString("0"));
        spin_->SetText("9999950");
        // 9999950 and a step of 100 would make 10000050, so the value stops at the maximum
        // 9999999.
        QTest::keyClick(spin_, Qt::Key_Up);
        QCOMPARE(spin_->Text(), QString("9999999"));
        // The texts were 100, 0, 9999950 and 9999999. The second Down at 0 changed nothing and so
        // is not counted, but its key release is.
        QCOMPARE(changes.count(), 4);
        QCOMPARE(releases.count(), 4); // the arrows' releases are notified too
        QCOMPARE(releases.last().at(0).toInt(), int(Qt::Key_Up));
    }

    void spinEditRefusesTextThatIsNoWholeNumber() {
        spin_->SetMaxLength(3);
        spin_->SetText("12");
        Focus(spin_);
        // Drops the selection made by the focus, so that a wrongly accepted character would be
        // added to "12" and show up.
        QTest::keyClick(spin_, Qt::Key_End);
        QTest::keyClicks(spin_, "x.");
        QCOMPARE(spin_->Text(), QString("12"));
        QApplication::clipboard()->setText("4a");
        QTest::keyClick(spin_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(spin_->Text(), QString("12"));
        // The text may be deleted down to nothing: the rule must not hold back the last Backspace
        // because an empty field is no whole number.
        QTest::keyClick(spin_, Qt::Key_Backspace);
        QTest::keyClick(spin_, Qt::Key_Backspace);
        QCOMPARE(spin_->Text(), QString(""));
    }

    void spinEditKeyFilterAndClick() {
        QStringList seen;
        spin_->SetKeyFilter([&](const QString& c) {
            seen << c;
            return c != "7";
        });
        QSignalSpy clicks(spin_, &TSpinEdit::clicked);
        // The click lands on the field inside, but the spin edit has to report it as its own.
        QTest::mouseClick(spin_->Edit(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QTest::keyClicks(spin_, "172");
        QCOMPARE(spin_->Text(), QString("12"));
        // The refused 7 was still offered to the filter.
        QCOMPARE(seen, QStringList({"1", "7", "2"}));
    }

    // What a screen reader gets of a spin edit: the number shown, its range and step, and the
    // caption's name on the spin edit and on the text inside it.
    void spinEditSpeaksItsValueRangeAndName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        // Held as a QVariant so that the empty field can expect an invalid value, which differs
        // from 0.
        QTest::addColumn<QVariant>("value");
        QTest::newRow("% Stocks 80") << "80" << 0 << 100 << 1 << QVariant(80);
        QTest::newRow("amount 500") << "500" << 0 << 9999999 << 100 << QVariant(500);
        QTest::newRow("empty field") << "" << 0 << 100 << 1 << QVariant();
    }
    void spinEditSpeaksItsValueRangeAndName() {
        QFETCH(QString, text);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, step);
        QFETCH(QVariant, value);
        QWidget form;
        auto* spin = new TSpinEdit(&form);
        spin->SetRange(minimum, maximum);
        spin->SetStep(step);
        spin->SetText(text);
        // The spoken name is the caption without its "&" mark and its colon: "&Amount:" becomes
        // "Amount". The form owns the label.
        LabelFor(*new QLabel("&Amount:", &form), *spin);
        form.show();

        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(spin);
        QVERIFY(spoken != nullptr);
        QCOMPARE(spoken->text(QAccessible::Name), QString("Amount"));
        QAccessibleValueInterface* number = spoken->valueInterface();
        QVERIFY(number != nullptr);
        QCOMPARE(number->currentValue(), value);
        QCOMPARE(number->minimumValue().toInt(), minimum);
        QCOMPARE(number->maximumValue().toInt(), maximum);
        QCOMPARE(number->minimumStepSize().toInt(), step);
        QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(spin->Edit());
        QCOMPARE(inner->text(QAccessible::Name), QString("Amount"));
        QVERIFY(inner->editableTextInterface() != nullptr || inner->textInterface() != nullptr);

        // With a maximum of 100 this asks for 101 and must end at 100, in the row with the empty
        // field too.
        number->setCurrentValue(maximum + 1); // a screen reader's change stays in the range
        QCOMPARE(spin->Text(), QString::number(maximum));
    }

    void radioButtonChosenFromCodeRaisesItsClick() {
        QWidget group;
        auto* first = new TRadioButton("First", &group);
        auto* second = new TRadioButton("Second", &group);
        // A layout built with a widget as its parent installs itself there, so group.layout()
        // finds it below.
        new QVBoxLayout(&group);
        group.layout()->addWidget(first);
        group.layout()->addWidget(second);
        QStringList log;
        connect(first, &TRadioButton::chosen, this, [&] { log << "first"; });
        connect(second, &TRadioButton::chosen, this, [&] { log << "second"; });

        log << "before";
        // As with the edit's text, the signal has to come inside the call, between "before" and
        // "after".
        first->setChecked(true);
        log << "after";
        first->setChecked(true); // already chosen: no click
        QCOMPARE(log, QStringList({"before", "first", "after"}));

        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        log.clear();
        // The first click chooses the button; the second finds it chosen and must add nothing to
        // the log.
        QTest::mouseClick(second, Qt::LeftButton);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(log, QStringList({"second"}));
        // Radio buttons with the same parent exclude each other. The first one lost its mark here
        // without raising a signal, since the log holds only "second".
        QVERIFY(!first->isChecked());
    }
};

// Creates the QApplication before the test object, which matters because that object has a QWidget
// as a member, and no widget can be built without the application.
QTEST_MAIN(EditControlsTest)
#include "EditControlsTest.moc"
