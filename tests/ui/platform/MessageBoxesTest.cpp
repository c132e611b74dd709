// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes: scripted answers for tests, and the real box with its icon, title, buttons,
// Escape and a Help button that leaves the box open.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/HelpRequest.h"
#include "platform/MessageBoxes.h"
#include "portfolio/PortfolioInfo.h"

namespace {
// Drives message boxes from inside their own modal loop. Show blocks until the box closes, so each
// test of a real box first queues a zero-delay timer. Its lambda runs once the box's event loop is
// up, finds the box as the active modal widget, notes what it shows in locals captured by
// reference, and closes it with a click or a key. The checks after the call then compare the
// answer and the noted values. The scripted test needs no timer, as no box waits for a user.
// Scripting and the help handler are static state, so cleanup resets both after each test.
QDialog* OpenBox() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

// The access key's ampersand stays in the captions, so the expected lists check the keys and the
// order of the buttons as well as the words.
QStringList ButtonCaptions(QDialog* box) {
    QStringList captions;
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        captions << button->text();
    }
    return captions;
}

// The caption must match exactly, ampersand included: "&No" finds the button, "No" does not. The
// result is null when nothing matches.
QPushButton* Button(QDialog* box, const QString& caption) {
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            return button;
        }
    }
    return nullptr;
}
} // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test and each data row, failed ones too. Without it a help
    // handler that captured a test's locals by reference would stay set after they are gone.
    void cleanup() {
        TMessageBoxes::SetScripted(false);
        HelpRequest::SetHandler(nullptr);
    }

    void scriptedBoxesAreRecordedAndAnswered() {
        TMessageBoxes::SetScripted(true);
        TMessageBoxes boxes(nullptr);
        // Only one answer is queued. The first Show takes it; the next two find none left and get
        // Yes for YesNo and OK for OKHelp.
        TMessageBoxes::QueueAnswer(TMsgAnswer::No);
        QCOMPARE(boxes.Show(TMsgKind::Confirmation, "Save?", TMsgButtons::YesNoCancel, NoHelpTopic), TMsgAnswer::No);
        QCOMPARE(boxes.Show(TMsgKind::Confirmation, "Again?", TMsgButtons::YesNo, NoHelpTopic), TMsgAnswer::Yes);
        // A lone \r and the pair \r\n each become a single \n in the recorded text, so the pair
        // must not leave a blank line.
        QCOMPARE(boxes.Show(TMsgKind::Warning, "First\rSecond\r\nThird", TMsgButtons::OKHelp, 43), TMsgAnswer::OK);
        const std::vector<TShownMessageBox>& shown = TMessageBoxes::Shown();
        // One entry for each Show, which holds only if the record was empty when the test began.
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown[2].Kind, TMsgKind::Warning);
        QCOMPARE(shown[2].Title, QString("Warning"));
        QCOMPARE(shown[2].Text, QString("First\nSecond\nThird"));
        QCOMPARE(shown[2].HelpTopic, 43);
        TMessageBoxes::ClearShown();
        QVERIFY(TMessageBoxes::Shown().empty());
    }

    // The kinds travel as int, a type Qt's meta-type system already knows, and the test casts them
    // back to the enum.
    void kindChoosesTitle_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("confirmation") << int(TMsgKind::Confirmation) << "Confirm";
        QTest::newRow("warning") << int(TMsgKind::Warning) << "Warning";
        QTest::newRow("error") << int(TMsgKind::Error) << "Error";
        QTest::newRow("plain") << int(TMsgKind::Plain) << "Kestova! Mutual Funds";
    }
    void kindChoosesTitle() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QString shownTitle;
        bool hasIcon = false;
        QTimer::singleShot(0, this, [&] {
            QDialog* box = OpenBox();
            QVERIFY(box != nullptr);
            shownTitle = box->windowTitle();
            // A label without a picture returns a null pixmap, so the text label does not count;
            // one label with a picture is enough.
            for (QLabel* label : box->findChildren<QLabel*>()) {
                hasIcon = hasIcon || !label->pixmap().isNull();
            }
            Button(box, "OK")->click();
        });
        TMessageBoxes boxes(nullptr);
        QCOMPARE(boxes.Show(TMsgKind(kind), "Text", TMsgButtons::OK, NoHelpTopic), TMsgAnswer::OK);
        QCOMPARE(shownTitle, title);
        QCOMPARE(hasIcon, TMsgKind(kind) != TMsgKind::Plain);
    }

    // Escape answers Cancel where the set has it, otherwise No, otherwise OK. Help is not an
    // answer, so OK with Help still gives OK.
    void buttonSetsAndEscape_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("escapeAnswer");
        QTest::newRow("OK") << int(TMsgButtons::OK) << QStringList({"OK"}) << int(TMsgAnswer::OK);
        QTest::newRow("OK, Help") << int(TMsgButtons::OKHelp) << QStringList({"OK", "&Help"}) << int(TMsgAnswer::OK);
        QTest::newRow("Yes, No") << int(TMsgButtons::YesNo) << QStringList({"&Yes", "&No"}) << int(TMsgAnswer::No);
        QTest::newRow("Yes, No, Cancel") << int(TMsgButtons::YesNoCancel) << QStringList({"&Yes", "&No", "&Cancel"})
                                         << int(TMsgAnswer::Cancel);
    }
    void buttonSetsAndEscape() {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        QFETCH(int, escapeAnswer);
        QStringList shownCaptions;
        QTimer::singleShot(0, this, [&] {
            QDialog* box = OpenBox();
            QVERIFY(box != nullptr);
            // The captions are read before the key is sent, because Escape closes the box.
            shownCaptions = ButtonCaptions(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        TMessageBoxes boxes(nullptr);
        // A help topic goes with each button set, so the rows without Help also show that a topic
        // alone adds no Help button.
        QCOMPARE(int(boxes.Show(TMsgKind::Confirmation, "Text", TMsgButtons(buttons), 7)), escapeAnswer);
        QCOMPARE(shownCaptions, captions);
    }

    // Every answer of the close question has its access key.
    void accessKeysGiveTheirAnswer_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("Alt+Y") << int(Qt::Key_Y) << int(TMsgAnswer::Yes);
        QTest::newRow("Alt+N") << int(Qt::Key_N) << int(TMsgAnswer::No);
        QTest::newRow("Alt+C") << int(Qt::Key_C) << int(TMsgAnswer::Cancel);
    }
    void accessKeysGiveTheirAnswer() {
        QFETCH(int, key);
        QFETCH(int, answer);
        QTimer::singleShot(0, this, [&] {
            QDialog* box = OpenBox();
            QVERIFY(box != nullptr);
            // The application has a focus widget only while one of its windows is active, and
            // access keys work only in the active window. The key must therefore wait until the
            // box has been activated.
            QVERIFY(QTest::qWaitForWindowActive(box));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        });
        TMessageBoxes boxes(nullptr);
        QCOMPARE(int(boxes.Show(TMsgKind::Confirmation, "Save?", TMsgButtons::YesNoCancel, NoHelpTopic)), answer);
    }

    void answerButtonsGiveTheirAnswer() {
        // In this set No is neither the leftmost button nor Escape's answer, so the result can
        // only come from the button clicked.
        QTimer::singleShot(0, this, [&] { Button(OpenBox(), "&No")->click(); });
        TMessageBoxes boxes(nullptr);
        QCOMPARE(boxes.Show(TMsgKind::Confirmation, "Save?", TMsgButtons::YesNoCancel, NoHelpTopic), TMsgAnswer::No);
    }

    void helpButtonOpensTopicAndLeavesBoxOpen() {
        std::vector<int> topics;
        // Takes the place of whatever would open the help, and notes each topic asked for. Two
        // entries of 43 are expected, one from the click and one from F1.
        HelpRequest::SetHandler([&](QWidget*, int topic) { topics.push_back(topic); });
        bool stillOpen = false;
        QString text;
        QTimer::singleShot(0, this, [&] {
            QDialog* box = OpenBox();
            Button(box, "&Help")->click();
            QVERIFY(QTest::qWaitForWindowActive(box));
            QTest::keyClick(box, Qt::Key_F1); // F1 does as Help does
            // Checked before OK is clicked: a box that closed on Help would be hidden and no
            // longer the active modal widget.
            stillOpen = box->isVisible() && OpenBox() == box;
            // A label that shows a picture has an empty text, so joining all labels gives the
            // message alone.
            for (QLabel* label : box->findChildren<QLabel*>()) {
                text += label->text();
            }
            Button(box, "OK")->click();
        });
        TMessageBoxes boxes(nullptr);
        QCOMPARE(boxes.Show(TMsgKind::Error, "Line one\rLine two", TMsgButtons::OKHelp, 43), TMsgAnswer::OK);
        QCOMPARE(topics, std::vector<int>({43, 43}));
        QVERIFY(stillOpen);
        QCOMPARE(text, QString("Line one\nLine two"));
    }

    // The minimum warnings of a portfolio, shown in real boxes: two lines as the message breaks
    // them, the box as wide as the longer one.
    void boxIsAsWideAsItsLongestLine_data() {
        QTest::addColumn<bool>("perFund");
        QTest::newRow("one fund's minimum") << true;
        QTest::newRow("all minimums together") << false;
    }
    void boxIsAsWideAsItsLongestLine() {
        QFETCH(bool, perFund);
        // Two portfolios share one body. With perFund, 2500 is invested, 1000 is to be added and
        // the mixed funds have minimums of 500; without it, 1000 is invested, nothing is added and
        // the all-stock funds have minimums of 300. Goals and allocations each add up to 100, as
        // in 60 + 30 + 10.
        TPortfolioInfo portfolio;
        portfolio.Invested = perFund ? 2500 : 1000;
        portfolio.ToInvest = perFund ? 1000 : 0;
        portfolio.Goal.Stocks = perFund ? 80.0L : 50.0L;
        portfolio.Goal.Bonds = perFund ? 20.0L : 50.0L;
        portfolio.Goal.Cash = 0.0L;
        for (const char* name : {"Westfield Small Cap Value Fund", "Money Market Reserve Fund"}) {
            TFundInfo& fund = portfolio.Funds.Add();
            fund.Name = name;
            fund.HasMinimum = true;
            fund.Minimum = perFund ? 500 : 300;
            fund.Allocation.Stocks = perFund ? 60.0L : 100.0L;
            fund.Allocation.Bonds = perFund ? 30.0L : 0.0L;
            fund.Allocation.Cash = perFund ? 10.0L : 0.0L;
        }
        QString text;
        int labelWidth = 0;
        int widestLine = 0;
        int shownHeight = 0;
        int lineSpacing = 0;
        QTimer::singleShot(0, this, [&] {
            QDialog* box = OpenBox();
            QVERIFY(box != nullptr);
            // Found by object name, because the icon is a label too.
            auto* label = box->findChild<QLabel*>("messageText");
            QVERIFY(label != nullptr);
            text = label->text();
            const QFontMetrics metrics(label->font());
            // Measured line by line in the label's own font, since horizontalAdvance does not
            // treat \n as a line break.
            for (const QString& line : text.split('\n')) {
                widestLine = std::max(widestLine, metrics.horizontalAdvance(line));
            }
            labelWidth = label->width();
            // With word wrap the height depends on the width the label really got, so it has to be
            // asked for that width; otherwise the size hint will do.
            shownHeight = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            lineSpacing = metrics.lineSpacing();
            Button(box, "OK")->click();
        });
        TMessageBoxes boxes(nullptr);
        // The box runs inside this call, so the measurements are filled in by the time it returns
        // false.
        QVERIFY(!portfolio.CheckMinimums(boxes));
        QCOMPARE(text.count('\n'), 1);
        QVERIFY2(labelWidth >= widestLine, qPrintable(QString("%1 < %2").arg(labelWidth).arg(widestLine)));
        // A wrapped line would add a third. With a line spacing of 15, two lines take about 30 and
        // the limit is 45, which leaves room for small margins.
        QVERIFY2(shownHeight < 3 * lineSpacing, qPrintable(QString::number(shownHeight))); // two lines, not three
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
