// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the program's windows: every control the user can reach or read
// (fields, buttons, goal buttons, check box, lists, text boxes, the chart, value labels, the link) has a name.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "MainWindowFixture.h"
#include "SolvedOptimizer.h"
#include "forms/AboutDlg.h"
#include "forms/DisplayResults.h"
#include "forms/FundEditor.h"
#include "forms/Notes.h"
#include "platform/AlertPicture.h"
#include "platform/SpinEdit.h"

namespace {

// The controls a user reaches with Tab or the pointer, and the labels that show a value.
bool IsControl(const QWidget* widget) {
    // isVisibleTo asks whether the widget would show once its window does, so hidden controls are
    // left out. qt_spinbox_lineedit is the editor Qt puts inside a spin box; the spin box around
    // it is the one that needs the name.
    if (!widget->isVisibleTo(widget->window()) || widget->objectName() == "qt_spinbox_lineedit") {
        return false;
    }
    // A widget with a focus proxy hands its focus on, so the proxy counts as the tab stop instead.
    const bool tabStop = (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->focusProxy() == nullptr;
    if (tabStop || qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)) {
        return true;
    }
    // A label counts only if it has an object name, so a new value label without one would escape
    // this test.
    return qobject_cast<const QLabel*>(widget) != nullptr && !widget->objectName().isEmpty();
}

QStringList Unnamed(QWidget& window) {
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!IsControl(widget)) {
            continue;
        }
        // A widget with no accessible interface counts as unnamed, and so does one whose name is
        // only blanks.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible == nullptr || accessible->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << QString("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className());
        }
    }
    return unnamed;
}

} // namespace

class ScreenReaderTest : public QObject, TMainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so the fund
    // editor gets its own setup for both modes.
    void init() { QVERIFY(SetUpWindow()); }
    void cleanup() { TearDownWindow(); }

    void mainWindowControlsHaveNames() {
        QCOMPARE(Unnamed(*window_), QStringList());
        C().spinCash->SetText("1"); // a total of 101: the alert pictures show
        // Checked first because Unnamed skips hidden widgets: if the pictures stayed hidden, the
        // second scan would pass without looking at them.
        QVERIFY(C().imgAlert1->isVisibleTo(window_.get()));
        QCOMPARE(Unnamed(*window_), QStringList());
    }

    void fundEditorControlsHaveNames_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("add") << int(TFundEditorMode::Add);
        QTest::newRow("edit") << int(TFundEditorMode::Edit);
    }
    void fundEditorControlsHaveNames() {
        QFETCH(int, mode);
        TFundInfoList funds;
        funds.Add().Name = "Alpha";
        // The name is empty for mode 0 and Alpha otherwise, so this line relies on Add having the
        // value 0.
        TfrmFundEditor editor(window_.get(), funds, TFundEditorMode(mode), mode == 0 ? "" : "Alpha");
        editor.FormActivate();
        editor.show();
        QCOMPARE(Unnamed(editor), QStringList());
    }

    void resultsNotesAndAboutControlsHaveNames() {
        // Declared before the results window, which keeps a pointer into it, so that it is
        // destroyed after that window.
        TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
        solved.Optimizer.Notes.push_back("A note.");
        TfrmDisplayResults results(window_.get());
        results.Optimizer = &solved.Optimizer;
        results.show();
        QCOMPARE(Unnamed(results), QStringList());
        TfrmNotes notes(&results);
        notes.show();
        QCOMPARE(Unnamed(notes), QStringList());
        TfrmAboutDlg about(window_.get());
        about.show();
        QCOMPARE(Unnamed(about), QStringList());
    }
};

QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
