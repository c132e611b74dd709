// SPDX-License-Identifier: GPL-3.0-or-later
// The hyperlink label: its colours under the mouse, what a click opens (recorded, never a real
// browser), and the pop-up menu's "Copy".
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "platform/UrlLabel.h"
#include "platform/WebAddress.h"

namespace {

// Checks a link label by sending it mouse events and watching its text colour, its clicked signal
// and the addresses it asks to open. Before each test init gives WebAddress an opener that only
// appends to opened_, and cleanup takes it out again, so a test reads opened_ to learn what a
// click would have opened. The menu test works differently, because sending the event does not
// return while the menu is open. WhenPopupOpens is therefore queued beforehand and picks the item
// by timer from inside the menu's event loop.
const QColor Purple(128, 0, 128);
const QColor Blue(0, 0, 255);

// QLabel draws its text in the WindowText role, so this is the colour in effect at the moment of
// the call.
QColor TextColor(const TUrlLabel& label) { return label.palette().color(QPalette::WindowText); }

// Chooses the pop-up menu's item named caption once the menu is open, noting the menu's items in
// items.
void WhenPopupOpens(const QString& caption, QStringList* items, int triesLeft = 200) {
    // Each try is a zero-delay timer, so events are handled in between and the menu gets a chance
    // to open. Counting from 200 down to 0 makes 201 tries at most; after that nothing is chosen
    // and items stays as it was. The caller's list must outlive the tries, since only its pointer
    // is captured.
    QTimer::singleShot(0, [caption, items, triesLeft] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            if (triesLeft > 0) {
                WhenPopupOpens(caption, items, triesLeft - 1);
            }
            return;
        }
        // The items are noted before the click, because choosing one closes the menu.
        for (const QAction* action : menu->actions()) {
            *items << action->text();
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == caption) {
                // actionGeometry is in the menu's own coordinates, which is what mouseClick
                // expects for that widget.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        // No item has this caption. Closing the menu ends its event loop, so the test goes on to
        // its comparisons instead of hanging.
        menu->close();
    });
}

} // namespace

class UrlLabelTest : public QObject {
    Q_OBJECT

private:
    // The addresses handed to the opener since init, oldest first.
    QList<QUrl> opened_;

    // Presses and releases at the same point inside the label, which makes it a full click.
    void Click(TUrlLabel& label) { QTest::mouseClick(&label, Qt::LeftButton, {}, label.rect().center()); }

private slots:
    void init() {
        // Runs before each data row too, so addresses opened by one row cannot count for the next.
        opened_.clear();
        WebAddress::SetOpener([this](const QUrl& address) { opened_ << address; });
    }
    // The opener holds a pointer to this object, so it is not left installed between tests.
    void cleanup() { WebAddress::SetOpener({}); }

    void aNewLabelLooksLikeALink() {
        TUrlLabel label(nullptr);
        QCOMPARE(TextColor(label), Blue);
        QVERIFY(label.font().underline());
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void theLeftButtonTurnsTheTextPurpleUntilItComesUp() {
        TUrlLabel label(nullptr);
        label.setText("https://kestova.example/");
        label.resize(169, 16);
        label.show();
        QTest::mousePress(&label, Qt::LeftButton, {}, label.rect().center());
        QCOMPARE(TextColor(label), Purple);
        QTest::mouseMove(&label, QPoint(-30, -30)); // the pointer leaves with the button down
        // Leaving the label does not bring the old colour back; only the release does, wherever
        // the pointer is by then.
        QCOMPARE(TextColor(label), Purple);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-30, -30));
        QCOMPARE(TextColor(label), Blue);
        QVERIFY(opened_.isEmpty()); // let go outside: no click
    }

    void aChangedColourComesBackAfterThePress() {
        TUrlLabel label(nullptr);
        QPalette colors = label.palette();
        // Dark green differs from the default blue, so the last check can tell a restored colour
        // from a reset to the default.
        colors.setColor(QPalette::WindowText, Qt::darkGreen);
        label.setPalette(colors);
        QTest::mousePress(&label, Qt::LeftButton, {}, label.rect().center());
        QCOMPARE(TextColor(label), Purple);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, label.rect().center());
        QCOMPARE(TextColor(label), QColor(Qt::darkGreen));
    }

    void otherButtonsChangeNoColourAndOpenNothing_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void otherButtonsChangeNoColourAndOpenNothing() {
        QFETCH(Qt::MouseButton, button);
        TUrlLabel label(nullptr);
        label.setText("https://kestova.example/");
        QTest::mousePress(&label, button, {}, label.rect().center());
        QCOMPARE(TextColor(label), Blue);
        QTest::mouseRelease(&label, button, {}, label.rect().center());
        QCOMPARE(TextColor(label), Blue);
        QVERIFY(opened_.isEmpty());
    }

    // The URL decides if it is not blank, and the caption stands in only when it is. Whichever is
    // used is trimmed, and opens only as an http or https address with a host.
    void aClickOpensWebAddressesOnly_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened"); // empty: nothing is opened
        QTest::newRow("URL set") << "Our website"
                                 << "https://kestova.example/updates"
                                 << "https://kestova.example/updates";
        QTest::newRow("URL blank: the caption") << "https://kestova.example/"
                                                << ""
                                                << "https://kestova.example/";
        QTest::newRow("URL of blanks: the caption") << "http://kestova.example/"
                                                    << "   "
                                                    << "http://kestova.example/";
        QTest::newRow("blanks around") << "x"
                                       << " https://kestova.example/ "
                                       << "https://kestova.example/";
        // QUrl turns the scheme and the host into lower case, so the address is recorded in that
        // form.
        QTest::newRow("capital scheme") << "x"
                                        << "HTTPS://Kestova.example/"
                                        << "https://kestova.example/";
        // The caption alone would open, but a URL that is refused does not fall back to it.
        QTest::newRow("URL wins over a web caption") << "https://kestova.example/"
                                                     << "file:///etc/passwd"
                                                     << "";
        QTest::newRow("local file") << "/usr/bin/xterm"
                                    << ""
                                    << "";
        QTest::newRow("file address") << "x"
                                      << "file:///home/ann/plan.prt"
                                      << "";
        QTest::newRow("mail address") << "x"
                                      << "mailto:ann@kestova.example"
                                      << "";
        QTest::newRow("script") << "x"
                                << "javascript:alert(1)"
                                << "";
        // The scheme is right, but there is no host to go to.
        QTest::newRow("no host") << "x"
                                 << "https://"
                                 << "";
        // Without a scheme the text is no web address, and none is added to make it one.
        QTest::newRow("bare host name") << "kestova.example"
                                        << ""
                                        << "";
        QTest::newRow("all blank") << ""
                                   << ""
                                   << "";
    }
    void aClickOpensWebAddressesOnly() {
        QFETCH(QString, caption);
        QFETCH(QString, url);
        QFETCH(QString, opened);
        TUrlLabel label(nullptr);
        label.setText(caption);
        label.SetURL(url);
        label.resize(169, 16);
        QSignalSpy clicks(&label, &TUrlLabel::clicked);
        Click(label);
        QCOMPARE(clicks.count(), 1); // the click event comes in every case
        if (opened.isEmpty()) {
            // On an empty list value(0) gives an empty address, where at(0) would be out of range.
            QVERIFY2(opened_.isEmpty(), qPrintable(opened_.value(0).toString()));
        } else {
            // The whole list is compared, so opening the same address twice would fail as well.
            QCOMPARE(opened_, QList<QUrl>{QUrl(opened)});
        }
    }

    void copyPutsTheCaptionOnTheClipboard() {
        TUrlLabel label(nullptr);
        label.setText("https://kestova.example/");
        // Differs from the caption, so the clipboard shows which of the two was copied.
        label.SetURL("https://kestova.example/updates?from=about");
        label.resize(169, 16);
        label.show();
        // A known text to start from: if Copy did nothing, the clipboard would still hold
        // "before".
        QGuiApplication::clipboard()->setText("before");
        QStringList items;
        // Must be queued before the event is sent, since that call blocks while the menu is open.
        WhenPopupOpens("Copy", &items);
        QContextMenuEvent menuKey(QContextMenuEvent::Mouse, label.rect().center(),
                                  label.mapToGlobal(label.rect().center()));
        QApplication::sendEvent(&label, &menuKey); // returns once the menu has closed
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("https://kestova.example/")); // not URL
        QVERIFY(opened_.isEmpty());
        // Also shows that the menu was found, as the list would otherwise be empty, and that it
        // offers nothing besides Copy.
        QCOMPARE(items, QStringList({"Copy"}));
    }
};

QTEST_MAIN(UrlLabelTest)
#include "UrlLabelTest.moc"
