// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: what it shows, its web address, and the ways to close it.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "LabelText.h"
#include "ModalDriver.h"
#include "forms/AboutDlg.h"
#include "platform/UrlLabel.h"
#include "platform/WebAddress.h"

// Opens the about box through ShowAbout and works on it from a callback, checking its texts,
// layout, picture, web link, licence dialog and the inputs that close it. The callback is handed
// to WhenModalOpens before ShowAbout is called, because the box is modal and the test only goes on
// after it has closed. Clicks on the link end in the opener set with WebAddress::SetOpener, which
// collects the addresses in a local list. Results the callback leaves in local variables are
// checked after ShowAbout returns.
class AboutDlgTest : public QObject {
    Q_OBJECT

private slots:
    // The openers set by the tests capture a list local to the test function, so they must not
    // stay installed once that function has returned.
    void cleanup() { WebAddress::SetOpener({}); }

    void theBoxShowsTheProgramAndItsVersion() {
        QWidget owner;
        // A failed QCOMPARE inside the callback returns from the callback only. The flag is set as
        // its last step, so it shows that the callback ran and got to its end.
        bool checked = false;
        WhenModalOpens<TfrmAboutDlg>([&](TfrmAboutDlg& about) {
            QCOMPARE(about.parentWidget(), &owner);
            QCOMPARE(about.windowTitle(), QString("About Kestova!"));
            QCOMPARE(about.lblProductTop->text(), QString("Kestova! Mutual Funds"));
            QCOMPARE(about.lblProductBottom->text(), QString("Kestova! Mutual Funds"));
            QCOMPARE(about.lblVersion->text(), QString("Version 1.2"));
            // The same text stands twice, one pixel apart to the right and downwards, so that the
            // lower label and the upper one look like a text with its shadow.
            QCOMPARE(about.lblProductBottom->pos(), about.lblProductTop->pos() + QPoint(1, 1));
            QCOMPARE(ClippedControls(about), QStringList());
            QVERIFY(about.lblNotice->text().contains("Orvalis Software"));
            QCOMPARE(about.lblLicence->text(),
                     QString("This program is free software under the GNU General Public License, version 3 "
                             "or later; it comes with no warranty."));
            QVERIFY(about.lblLicence->geometry().top() >= about.lblNotice->geometry().bottom());
            // The picture is drawn: not one colour all over.
            const QImage picture = about.imgProgram->pixmap().toImage();
            QCOMPARE(picture.size(), QSize(135, 135));
            // The centre is compared with a corner and, on the next line, a point above the centre
            // with one below it, so a plain fill fails.
            QVERIFY(picture.pixel(67, 67) != picture.pixel(2, 2));
            QVERIFY(picture.pixel(67, 30) != picture.pixel(67, 110));
            checked = true;
        });
        ShowAbout(&owner);
        QVERIFY(checked);
    }

    void theWebAddressIsShownAndOpenedByAClick() {
        QList<QUrl> opened;
        // Takes the place of opening a browser: the address is only noted down.
        WebAddress::SetOpener([&](const QUrl& address) { opened << address; });
        WhenModalOpens<TfrmAboutDlg>([&](TfrmAboutDlg& about) {
            QCOMPARE(about.UrlLabel1->text(), QString("https://kestova.example/"));
            QCOMPARE(about.UrlLabel1->Target(), QString("https://kestova.example/"));
            QTest::mouseClick(about.UrlLabel1, Qt::LeftButton, {}, about.UrlLabel1->rect().center());
            QVERIFY(about.isVisible()); // the box stays open
        });
        ShowAbout(nullptr);
        QCOMPARE(opened, QList<QUrl>{QUrl("https://kestova.example/")});
    }

    // A keyboard reaches the web address and follows it; a screen reader hears a link and can follow
    // it by its action.
    void theWebAddressIsALinkForKeyboardAndScreenReader() {
        QList<QUrl> opened;
        WebAddress::SetOpener([&](const QUrl& address) { opened << address; });
        WhenModalOpens<TfrmAboutDlg>([&](TfrmAboutDlg& about) {
            // Keyboard focus follows the active window, so the focus checks below have to wait for
            // it.
            QVERIFY(QTest::qWaitForWindowActive(&about));
            // The focus starts on the button, and a single Tab must lead to the link.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about.BitBtn1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about.UrlLabel1));
            QTest::keyClick(about.UrlLabel1, Qt::Key_Return);
            QCOMPARE(opened.size(), 1);
            QVERIFY(about.isVisible()); // Enter on the link follows it and leaves the box open

            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(about.UrlLabel1);
            QVERIFY(spoken != nullptr);
            QCOMPARE(spoken->role(), QAccessible::Link);
            QCOMPARE(spoken->text(QAccessible::Name), QString("https://kestova.example/"));
            QVERIFY(spoken->state().focusable);
            QAccessibleActionInterface* actions = spoken->actionInterface();
            QVERIFY(actions != nullptr);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            // The count goes from 1, left by the Enter key, to 2, so the accessible action itself
            // must have followed the link.
            actions->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(opened.size(), 2);
            // Neither following of the link closes the box, so it is ended here.
            about.accept();
        });
        ShowAbout(nullptr);
        QCOMPARE(opened, QList<QUrl>({QUrl("https://kestova.example/"), QUrl("https://kestova.example/")}));
    }

    // The licence's full text is one button away, for the mouse and the keyboard alike.
    void theLicenceButtonShowsTheWholeLicence() {
        // Copied out of the licence dialog, so the text can be checked after both dialogs have
        // closed.
        QString shown;
        bool readOnly = false;
        WhenModalOpens<TfrmAboutDlg>([&](TfrmAboutDlg& about) {
            // Registered before the click below, because the licence dialog opens during that
            // click and the click returns only when the dialog is closed. The Escape key at the
            // end of this callback closes it.
            WhenModalOpens<QDialog>([&](QDialog& licence) {
                QCOMPARE(licence.windowTitle(), QString("Licence"));
                auto* text = licence.findChild<QPlainTextEdit*>("txtLicence");
                QVERIFY(text != nullptr);
                shown = text->toPlainText();
                readOnly = text->isReadOnly();
                QVERIFY(licence.width() <= licence.screen()->availableGeometry().width());
                QTest::keyClick(&licence, Qt::Key_Escape);
            });
            QTest::mouseClick(about.cmdLicence, Qt::LeftButton);
            QVERIFY(about.isVisible()); // back in the about box
        });
        ShowAbout(nullptr);
        QVERIFY(shown.startsWith(
            "                    GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007"));
        QVERIFY(shown.contains("END OF TERMS AND CONDITIONS"));
        QVERIFY(readOnly);
    }

    // 0 stands for the mouse click, which has no key code; the other rows carry the Qt key to
    // press.
    void okEnterAndEscapeCloseTheBox_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void okEnterAndEscapeCloseTheBox() {
        QFETCH(int, way);
        bool closed = false;
        WhenModalOpens<TfrmAboutDlg>([&](TfrmAboutDlg& about) {
            if (way == 0) {
                QTest::mouseClick(about.BitBtn1, Qt::LeftButton);
            } else {
                QTest::keyClick(&about, Qt::Key(way));
            }
            // Read straight after the input and inside the callback, so it is the input that
            // closed the box and not something that happens later.
            closed = !about.isVisible();
        });
        ShowAbout(nullptr);
        QVERIFY(closed);
    }
};

QTEST_MAIN(AboutDlgTest)
#include "AboutDlgTest.moc"
