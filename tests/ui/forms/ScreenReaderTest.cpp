// What a screen reader finds in the main window and the fund editor: every control the user can
// reach or read (fields, buttons, goal buttons, check box, list, value labels) has a name.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "MainWindowFixture.h"
#include "forms/FundEditor.h"

namespace {

// The controls a user reaches with the keyboard or the pointer, and the labels that show a value.
bool IsControl(const QWidget* widget) {
    if (!widget->isVisibleTo(widget->window()) || widget->objectName() == "qt_spinbox_lineedit") {
        return false;
    }
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)) {
        return true;
    }
    return qobject_cast<const QLabel*>(widget) != nullptr && !widget->objectName().isEmpty();
}

QStringList Unnamed(QWidget& window) {
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!IsControl(widget)) {
            continue;
        }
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
    void init() { QVERIFY(SetUpWindow()); }
    void cleanup() { TearDownWindow(); }

    void mainWindowControlsHaveNames() { QCOMPARE(Unnamed(*window_), QStringList()); }

    void fundEditorControlsHaveNames_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("add") << int(TFundEditorMode::Add);
        QTest::newRow("edit") << int(TFundEditorMode::Edit);
    }
    void fundEditorControlsHaveNames() {
        QFETCH(int, mode);
        TFundInfoList funds;
        funds.Add().Name = "Alpha";
        TfrmFundEditor editor(window_.get(), funds, TFundEditorMode(mode), mode == 0 ? "" : "Alpha");
        editor.FormActivate();
        editor.show();
        QCOMPARE(Unnamed(editor), QStringList());
    }
};

QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
