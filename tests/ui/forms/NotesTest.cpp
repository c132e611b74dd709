// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "ModalDriver.h"
#include "forms/Notes.h"

namespace {
// Drives the notes dialog through its real widgets. Two tests register a callback with
// WhenModalOpens and then call ShowNotes; the callback acts on the open form and leaves what it
// saw in locals, which are checked once ShowNotes returns. The resize test builds the form itself
// and shows it without a modal loop.
const std::vector<std::string> ThreeParagraphs = {
    "The actual allocation differs.  Two reasons:\n\n  1. The funds.\n\n  2. The minimums are too high."};
// Equal to the single vector element above, character for character, so a lost double space or
// blank line fails the comparison.
const QString Shown =
    "The actual allocation differs.  Two reasons:\n\n  1. The funds.\n\n  2. The minimums are too high.";
} // namespace

class NotesTest : public QObject {
    Q_OBJECT
private slots:
    void showsACopyReadOnlyAndScrollable() {
        std::vector<std::string> notes = ThreeParagraphs;
        QString caption;
        QString shown;
        QString afterTyping;
        bool readOnly = false;
        // Registered before ShowNotes, which returns only when the dialog has closed. The checks
        // wait until then because a failing QCOMPARE returns only from the function it stands in,
        // here the lambda.
        WhenModalOpens<TfrmNotes>([&](TfrmNotes& form) {
            caption = form.windowTitle();
            shown = form.richNotes->toPlainText();
            readOnly =
                form.richNotes->isReadOnly() && form.richNotes->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
            form.richNotes->setFocus();
            QTest::keyClicks(form.richNotes, "xyz");
            // Typing tries insertion and Delete tries removal; either would make afterTyping
            // differ.
            QTest::keyClick(form.richNotes, Qt::Key_Delete);
            afterTyping = form.richNotes->toPlainText();
            form.cmdOK->click();
        });
        ShowNotes(nullptr, notes);
        QCOMPARE(caption, QString("Kestova! Notes"));
        QCOMPARE(shown, Shown);
        QVERIFY(readOnly);
        QCOMPARE(afterTyping, Shown);
        QCOMPARE(notes, ThreeParagraphs);

        WhenModalOpens<TfrmNotes>([&](TfrmNotes& form) { shown = form.richNotes->toPlainText(); });
        ShowNotes(nullptr, notes);
        QCOMPARE(shown, Shown);
    }

    void closesWithEnterAndEscape_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void closesWithEnterAndEscape() {
        QFETCH(int, key);
        bool closed = false;
        WhenModalOpens<TfrmNotes>([key, &closed](TfrmNotes& form) {
            QTest::keyClick(&form, Qt::Key(key));
            // Stays false if the callback never runs or the key leaves the form visible.
            closed = !form.isVisible();
        });
        ShowNotes(nullptr, ThreeParagraphs);
        QVERIFY(closed);
    }

    void controlsKeepTheirPlaceWhenResized() {
        TfrmNotes form(nullptr);
        form.show();
        // Taken after show, so any layout has already placed the controls.
        const QRect box = form.richNotes->geometry();
        const QRect ok = form.cmdOK->geometry();
        form.resize(600, 500);
        QCOMPARE(form.richNotes->geometry(), box);
        QCOMPARE(form.cmdOK->geometry(), ok);
    }
};

QTEST_MAIN(NotesTest)
#include "NotesTest.moc"
