// The message boxes: scripted answers for tests, and the real box with its icon, title, buttons,
// Escape and a Help button that leaves the box open.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/HelpRequest.h"
#include "platform/MessageBoxes.h"

namespace {
QDialog* OpenBox() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

QStringList ButtonCaptions(QDialog* box) {
    QStringList captions;
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        captions << button->text();
    }
    return captions;
}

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
    void cleanup() {
        TMessageBoxes::SetScripted(false);
        HelpRequest::SetHandler(nullptr);
    }

    void scriptedBoxesAreRecordedAndAnswered() {
        TMessageBoxes::SetScripted(true);
        TMessageBoxes boxes(nullptr);
        TMessageBoxes::QueueAnswer(TMsgAnswer::No);
        QCOMPARE(boxes.Show(TMsgKind::Confirmation, "Save?", TMsgButtons::YesNoCancel, NoHelpTopic), TMsgAnswer::No);
        QCOMPARE(boxes.Show(TMsgKind::Confirmation, "Again?", TMsgButtons::YesNo, NoHelpTopic), TMsgAnswer::Yes);
        QCOMPARE(boxes.Show(TMsgKind::Warning, "First\rSecond\r\nThird", TMsgButtons::OKHelp, 43), TMsgAnswer::OK);
        const std::vector<TShownMessageBox>& shown = TMessageBoxes::Shown();
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown[2].Kind, TMsgKind::Warning);
        QCOMPARE(shown[2].Title, QString("Warning"));
        QCOMPARE(shown[2].Text, QString("First\nSecond\nThird"));
        QCOMPARE(shown[2].HelpTopic, 43);
        TMessageBoxes::ClearShown();
        QVERIFY(TMessageBoxes::Shown().empty());
    }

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

    void buttonSetsAndEscape_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("escapeAnswer");
        QTest::newRow("OK") << int(TMsgButtons::OK) << QStringList({"OK"}) << int(TMsgAnswer::OK);
        QTest::newRow("OK, Help") << int(TMsgButtons::OKHelp) << QStringList({"OK", "&Help"}) << int(TMsgAnswer::OK);
        QTest::newRow("Yes, No") << int(TMsgButtons::YesNo) << QStringList({"&Yes", "&No"}) << int(TMsgAnswer::No);
        QTest::newRow("Yes, No, Cancel") << int(TMsgButtons::YesNoCancel) << QStringList({"&Yes", "&No", "Cancel"})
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
            shownCaptions = ButtonCaptions(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        TMessageBoxes boxes(nullptr);
        QCOMPARE(int(boxes.Show(TMsgKind::Confirmation, "Text", TMsgButtons(buttons), 7)), escapeAnswer);
        QCOMPARE(shownCaptions, captions);
    }

    void answerButtonsGiveTheirAnswer() {
        QTimer::singleShot(0, this, [&] { Button(OpenBox(), "&No")->click(); });
        TMessageBoxes boxes(nullptr);
        QCOMPARE(boxes.Show(TMsgKind::Confirmation, "Save?", TMsgButtons::YesNoCancel, NoHelpTopic), TMsgAnswer::No);
    }

    void helpButtonOpensTopicAndLeavesBoxOpen() {
        std::vector<int> topics;
        HelpRequest::SetHandler([&](QWidget*, int topic) { topics.push_back(topic); });
        bool stillOpen = false;
        QString text;
        QTimer::singleShot(0, this, [&] {
            QDialog* box = OpenBox();
            Button(box, "&Help")->click();
            stillOpen = box->isVisible() && OpenBox() == box;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                text += label->text();
            }
            Button(box, "OK")->click();
        });
        TMessageBoxes boxes(nullptr);
        QCOMPARE(boxes.Show(TMsgKind::Error, "Line one\rLine two", TMsgButtons::OKHelp, 43), TMsgAnswer::OK);
        QCOMPARE(topics, std::vector<int>({43}));
        QVERIFY(stillOpen);
        QCOMPARE(text, QString("Line one\nLine two"));
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
