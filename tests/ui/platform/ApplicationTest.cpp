// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: whatever a command raises becomes an error box with the error's message,
// and the program goes on with the next event.
#include <functional>
#include <new>
#include <stdexcept>

#include <QPushButton>
#include <QTest>

#include "logic/FundEntry.h"
#include "platform/Application.h"
#include "platform/MessageBoxes.h"
#include "portfolio/ListError.h"
#include "portfolio/Real6.h"

using TRaise = std::function<void()>;
// Sends one kind of error at a time through a real button click and checks the single message box
// it leaves behind. Each data row holds a callable, which Qt's test table can store only as a
// registered metatype. The button's handler runs it inside event delivery, so the application
// object gets the exception, and the scripted boxes record the result for comparison.
Q_DECLARE_METATYPE(TRaise)

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { TMessageBoxes::SetScripted(true); }
    void cleanup() { TMessageBoxes::SetScripted(false); }

    void commandErrorBecomesAnErrorBox_data() {
        QTest::addColumn<TRaise>("raise");
        QTest::addColumn<QString>("text");
        QTest::newRow("overflow") << TRaise([] { Real6(Extended(1e300)); }) << "Floating point overflow";
        // Index 3 in a list of 3 is one past the last valid index, 2.
        QTest::newRow("list index") << TRaise([] { CheckListIndex(3, 3); }) << "List index out of bounds (3)";
        QTest::newRow("conversion") << TRaise([] { GetTextValue("1.2.3"); }) << "'1.2.3' is not a valid number.";
        QTest::newRow("allocation") << TRaise([] { throw std::bad_alloc(); }) << "Out of memory";
        QTest::newRow("standard") << TRaise([] { throw std::runtime_error("disk on fire"); }) << "disk on fire";
        // An int carries no message, so a fixed text is expected.
        QTest::newRow("anything") << TRaise([] { throw 42; }) << "Unknown error";
    }
    void commandErrorBecomesAnErrorBox() {
        QFETCH(TRaise, raise);
        QFETCH(QString, text);
        QPushButton button("Raise");
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] {
            // Only the first click raises; the second has to pass through quietly.
            if (++clicks == 1) {
                raise();
            }
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        QTest::mouseClick(&button, Qt::LeftButton);

        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        // QCOMPARE returns on a mismatch, so front() is reached only when there is a box.
        const TShownMessageBox& box = TMessageBoxes::Shown().front();
        QCOMPARE(box.Kind, TMsgKind::Error);
        QCOMPARE(box.Text, text);
        QCOMPARE(box.Buttons, TMsgButtons::OK);
        QCOMPARE(box.HelpTopic, NoHelpTopic);
        // The program goes on: the next click is handled as usual.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
    }
};

int main(int argc, char** argv) {
    // The object under test is itself the application, so QTEST_MAIN, which makes a plain
    // QApplication, does not fit.
    TApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
