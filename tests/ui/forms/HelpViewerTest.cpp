// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer as the user meets it: every topic the program names opens with its text, links,
// the contents list, Back and Forward work, one window serves every request, and a missing or
// damaged file or an unknown topic gives a clear message instead of a blank window.
#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <optional>

#include "forms/HelpViewer.h"
#include "platform/HelpRequest.h"
#include "portfolio/HelpTopics.h"

namespace {
// Drives the help viewer from outside: tests send requests through HelpRequest, find the resulting
// window among the application's top-level widgets, and work it with clicks and keys. Before each
// test, init collects error texts in errors_, installs the viewer for the shipped file and shows a
// fresh owner window. A test that needs another file installs the viewer again with its path. The
// viewer is a child of the window that asked for help, so deleting the owner in cleanup takes it
// away, and cleanup checks that none is left.
const QString ShippedFile = QStringLiteral(KESTOVA_HELP_FILE);

// Finds the viewer whether it is visible or not, so a result only proves that it exists; tests
// that care also ask isVisible. Null means that none has been created or that it has been deleted.
THelpViewer* OpenViewer() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<THelpViewer*>(window)) {
            return viewer;
        }
    }
    return nullptr;
}

QTextBrowser* Browser(THelpViewer* viewer) { return viewer->findChild<QTextBrowser*>(); }
QListWidget* Contents(THelpViewer* viewer) { return viewer->findChild<QListWidget*>(); }

// Matches the text of the button's action, so the caller must include the ampersand of the
// shortcut, as in "&Back". Buttons without an action are passed over.
QToolButton* ToolButton(THelpViewer* viewer, const QString& text) {
    for (QToolButton* button : viewer->findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Every link of the topic on screen, as its href.
QStringList Links(QTextBrowser* browser) {
    QStringList links;
    // Text comes in blocks, and each block in fragments of one format. A link with mixed
    // formatting spans several fragments, so the list takes each address once.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A numbered heading is an anchor too, one without a target.
            if (format.isAnchor() && !format.anchorHref().isEmpty() && !links.contains(format.anchorHref())) {
                links << format.anchorHref();
            }
        }
    }
    return links;
}

// Clicks the link with that href where it stands on screen.
void ClickLink(QTextBrowser* browser, const QString& href) {
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref() == href) {
                QTextCursor cursor(browser->document());
                // One character into the link, so that the click lands on its text and not on its
                // leading edge.
                cursor.setPosition(it.fragment().position() + 1);
                browser->ensureCursorVisible();
                // The cursor's rectangle is in viewport coordinates, so the click must go to the
                // viewport and not to the browser itself.
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(cursor).center());
                // Stops at once, as the click may have loaded another topic and the block and
                // iterator would then point into a text that is gone.
                return;
            }
        }
    }
    QFAIL(qPrintable(QStringLiteral("no link to %1").arg(href)));
}

// Creates the file or replaces its content. The file is closed, and so fully written, when the
// function returns.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Follows whether a modal window shuts a window off from input.
class TBlockWatch : public QObject {
public:
    explicit TBlockWatch(QWidget* window) { window->installEventFilter(this); }
    // Starts as false and changes only with events, so the watch must be set up before the modal
    // window opens.
    bool Blocked = false;

    // Qt sends these two events to a window when a modal window starts or stops shutting it off;
    // the last one seen decides the state.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
            Blocked = event->type() == QEvent::WindowBlocked;
        }
        // Lets every event go on to the window, which behaves as if it were not watched.
        return false;
    }
};

// Gives an empty array when the file cannot be opened.
QByteArray ShippedContent() {
    QFile file(ShippedFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The viewer is installed anew for each test, so the history and the topic of one test do not
// reach the next.
class HelpViewerTest : public QObject {
    Q_OBJECT
    QWidget* owner_ = nullptr; // stands in for the main window
    // Texts passed to the error reporter since init; tests count them to show that a request
    // failed once or not at all.
    QStringList errors_;

    void Request(int topic, QWidget* owner = nullptr) { HelpRequest::Show(owner ? owner : owner_, topic); }

private slots:
    void init() {
        errors_.clear();
        // Set before any request, so that failures end up in the list where the tests can read
        // them.
        SetHelpErrorReporter([this](QWidget*, const QString& text) { errors_ << text; });
        InstallHelpViewer(ShippedFile);
        owner_ = new QWidget;
        owner_->resize(549, 311);
        owner_->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner_));
    }

    void cleanup() {
        // Nothing else closes the viewer, so a test that leaves it without a parent must delete it
        // itself, or the next check fails.
        delete owner_; // the viewer belongs to it
        QVERIFY(!OpenViewer());
        // Both callbacks are cleared, as the reporter captures this object, which must not be
        // called after the tests end.
        HelpRequest::SetHandler({});
        SetHelpErrorReporter({});
    }

    void everyNamedTopicOpens_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("title");
        for (const HelpTopics::TNamedTopic& topic : HelpTopics::All) {
            // The title is passed with its length, so it does not have to end in a zero.
            const QString title = QString::fromUtf8(topic.Title.data(), qsizetype(topic.Title.size()));
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(topic.Number).arg(title))) << topic.Number << title;
        }
    }

    void everyNamedTopicOpens() {
        QFETCH(int, topic);
        QFETCH(QString, title);
        Request(topic);
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
        THelpViewer* viewer = OpenViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->parentWidget(), owner_);
        // One request has to bring four things into step: the current topic, the window title, the
        // marked row of the contents list and the text shown.
        QCOMPARE(viewer->CurrentTopic(), topic);
        QVERIFY(viewer->windowTitle().startsWith(title + " - "));
        QCOMPARE(Contents(viewer)->currentItem()->text(), title);
        const QString text = Browser(viewer)->toPlainText();
        // The first line of the text is the heading; everything after it counts as the body.
        QCOMPARE(text.section('\n', 0, 0).trimmed(), title);
        // Real text, not a stub: several paragraphs below the title.
        QVERIFY2(text.section('\n', 1).simplified().size() > 600, qPrintable(text));
    }

    // A part opens its topic scrolled to the part's heading, from the top of another topic and from
    // the top of its own.
    void everyNamedPartOpensAtItsHeading_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("title");
        for (const HelpTopics::TNamedPart& part : HelpTopics::Parts) {
            const QString title = QString::fromUtf8(part.Title.data(), qsizetype(part.Title.size()));
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(part.Number).arg(title)))
                << part.Number << part.Topic << title;
        }
    }
    void everyNamedPartOpensAtItsHeading() {
        QFETCH(int, part);
        QFETCH(int, topic);
        QFETCH(QString, title);
        // The first round comes from the contents page, so the request has to load the topic. In
        // the second the topic is already open, so it only has to scroll.
        for (const int before : {HelpTopics::Contents, topic}) {
            Request(before);
            Request(part);
            QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
            THelpViewer* viewer = OpenViewer();
            // A part is asked for by its own number, but the viewer reports the topic that
            // contains it.
            QCOMPARE(viewer->CurrentTopic(), topic);
            QTextBrowser* browser = Browser(viewer);
            QTextBlock heading = browser->document()->begin();
            // Finds the heading by its text, as the first block that equals the title. The loop
            // ends on an invalid block if there is none.
            while (heading.isValid() && heading.text().trimmed() != title) {
                heading = heading.next();
            }
            QVERIFY2(heading.isValid(), qPrintable(title));
            // The rectangle is in document coordinates, the same as the scroll bar's value, so the
            // two can be compared directly.
            const QRectF place = browser->document()->documentLayout()->blockBoundingRect(heading);
            const int shown = browser->verticalScrollBar()->value();
            // The whole heading must be in view, with one pixel allowed for rounding. With a view
            // from 300 and 400 high, its top may be no higher than 299 and its bottom no lower
            // than 700. A top above zero rules out the very start of the text.
            QTRY_VERIFY2(
                place.top() > 0 && place.top() >= shown - 1 && place.bottom() <= shown + browser->viewport()->height(),
                qPrintable(QStringLiteral("heading at %1, view from %2").arg(place.top()).arg(shown)));
        }
    }

    // Catches a link to a topic the file does not hold, and a topic the contents forgot.
    void linksLeadToTopics() {
        Request(0);
        THelpViewer* viewer = OpenViewer();
        QListWidget* contents = Contents(viewer);
        // Taken while the contents page is on screen, because the loop goes on to open other
        // topics.
        QStringList fromContents = Links(Browser(viewer));
        for (int row = 0; row < contents->count(); ++row) {
            // Each row of the list carries its topic number as user data.
            const int topic = contents->item(row)->data(Qt::UserRole).toInt();
            // Topic 0 is the contents page itself and need not link to itself.
            if (topic != 0) {
                QVERIFY2(fromContents.contains(QStringLiteral("#topic-%1").arg(topic)),
                         qPrintable(QStringLiteral("contents lacks topic %1").arg(topic)));
            }
            Request(topic);
            for (const QString& link : Links(Browser(viewer))) {
                QVERIFY2(link.startsWith(QStringLiteral("#topic-")), qPrintable(link));
                // The prefix "#topic-" is 7 characters long, so "#topic-46" leaves "46".
                const int target = link.mid(7).toInt();
                bool known = false;
                // A target counts as known only if the contents list has a row for it.
                for (int other = 0; other < contents->count(); ++other) {
                    known = known || contents->item(other)->data(Qt::UserRole).toInt() == target;
                }
                QVERIFY2(known, qPrintable(QStringLiteral("topic %1 links to %2").arg(topic).arg(link)));
            }
        }
        QVERIFY(errors_.isEmpty());
    }

    void clickedLinkOpensItsTopic() {
        Request(0);
        THelpViewer* viewer = OpenViewer();
        // The number in the link's address decides the topic; the text is then checked by its
        // opening words.
        ClickLink(Browser(viewer), QStringLiteral("#topic-11"));
        QCOMPARE(viewer->CurrentTopic(), 11);
        QVERIFY(Browser(viewer)->toPlainText().startsWith(QStringLiteral("Asset Allocation")));
    }

    void backAndForward() {
        Request(0);
        THelpViewer* viewer = OpenViewer();
        QToolButton* back = ToolButton(viewer, QStringLiteral("&Back"));
        QToolButton* forward = ToolButton(viewer, QStringLiteral("&Forward"));
        QVERIFY(back && forward);
        // The first topic has nothing before or after it, so both buttons start out disabled.
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());

        // A clicked link and a request from the program go into the same history, which is now 0,
        // 19, 47.
        ClickLink(Browser(viewer), QStringLiteral("#topic-19"));
        Request(47);
        QCOMPARE(viewer->CurrentTopic(), 47);
        QVERIFY(back->isEnabled());

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(viewer->CurrentTopic(), 19);
        QVERIFY(forward->isEnabled());
        // Keyboard shortcuts work only in the active window, so the test waits for it before
        // sending Alt+Left.
        QTRY_COMPARE(QApplication::activeWindow(), viewer);
        QTest::keyClick(viewer, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(viewer->CurrentTopic(), 0);
        QVERIFY(!back->isEnabled());
        // Going back moves the mark in the contents list as well.
        QCOMPARE(Contents(viewer)->currentItem()->text(), QStringLiteral("Contents"));

        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(viewer->CurrentTopic(), 19);
        QTest::keyClick(viewer, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(viewer->CurrentTopic(), 47);
        QVERIFY(!forward->isEnabled());

        // A new topic after going back drops the topics ahead.
        QTest::mouseClick(back, Qt::LeftButton);
        // Topic 7 takes the place of 47, and the history becomes 0, 19, 7. Forward has nothing
        // left, and Back leads to 19 again.
        Request(7);
        QVERIFY(!forward->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(viewer->CurrentTopic(), 19);
    }

    void contentsListAndButton() {
        Request(46);
        THelpViewer* viewer = OpenViewer();
        QListWidget* contents = Contents(viewer);
        // Asking for value(0) gives null when nothing matches, where indexing an empty list would
        // not be allowed.
        QListWidgetItem* results = contents->findItems(QStringLiteral("The Results Window"), Qt::MatchExactly).value(0);
        QVERIFY(results);
        // Item rectangles are relative to the list's viewport, so that is what gets the click.
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(results).center());
        QCOMPARE(viewer->CurrentTopic(), 18);

        QTest::mouseClick(ToolButton(viewer, QStringLiteral("&Contents")), Qt::LeftButton);
        QCOMPARE(viewer->CurrentTopic(), 0);
        QCOMPARE(contents->currentRow(), 0);
        // Moving through the list by keyboard opens the topic at once, without Enter.
        QTest::keyClick(contents, Qt::Key_Down);
        QCOMPARE(viewer->CurrentTopic(), contents->item(1)->data(Qt::UserRole).toInt());
    }

    void oneViewerServesEveryRequest() {
        Request(19);
        // The guarded pointer turns null if the viewer is deleted, which lets the test tell a
        // hidden window from a destroyed one.
        QPointer<THelpViewer> viewer = OpenViewer();
        Request(46);
        QCOMPARE(OpenViewer(), viewer.data());
        QCOMPARE(viewer->CurrentTopic(), 46);

        QTRY_COMPARE(QApplication::activeWindow(), viewer);
        // Escape only hides the viewer. The next request must show the same window again and make
        // it active.
        QTest::keyClick(viewer, Qt::Key_Escape);
        QVERIFY(!viewer->isVisible());
        Request(7);
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->CurrentTopic(), 7);
        QTRY_COMPARE(QApplication::activeWindow(), viewer);
        // History survives closing the window.
        QTest::mouseClick(ToolButton(viewer, QStringLiteral("&Back")), Qt::LeftButton);
        QCOMPARE(viewer->CurrentTopic(), 46);
    }

    void helpClosesWithTheMainWindow() {
        Request(19);
        QVERIFY(OpenViewer()->isVisible());
        // The viewer is still found afterwards, hidden but alive, because closing the owner does
        // not delete it.
        owner_->close();
        QVERIFY(!OpenViewer()->isVisible());
    }

    void missingFileIsReported() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kestova! Mutual Funds.hlp"));
        // Replaces the installation made by init, so the requests below read this path.
        InstallHelpViewer(path);
        Request(0);
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].startsWith(QStringLiteral("The help file cannot be found:\n") + path));
        // A failed request must not leave an empty window behind.
        QVERIFY(!OpenViewer());

        // Once the file is back, help opens without a restart.
        WriteFile(path, ShippedContent());
        Request(0);
        // Still one error, so the second request read the file again and did not repeat the
        // earlier failure.
        QCOMPARE(errors_.size(), 1);
        QVERIFY(OpenViewer() && OpenViewer()->isVisible());
    }

    void damagedFileIsReported_data() {
        QTest::addColumn<QByteArray>("content");
        const QByteArray shipped = ShippedContent();
        // The first half of the real file breaks off before its closing tags.
        QTest::newRow("cut in half") << shipped.left(shipped.size() / 2);
        QTest::newRow("empty") << QByteArray();
        // The length is given because the data contains zeros, which would otherwise end it early.
        QTest::newRow("another format") << QByteArray("\x3f\x5f\x03\x00\x00\x00\xff\xff", 8);
    }

    void damagedFileIsReported() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kestova! Mutual Funds.hlp"));
        WriteFile(path, content);
        InstallHelpViewer(path);
        Request(19);
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].startsWith(QStringLiteral("The help file is damaged and cannot be shown:\n") + path),
                 qPrintable(errors_[0]));
        // The damage is found before a window is made, whichever topic was asked for.
        QVERIFY(!OpenViewer());
    }

    void unknownTopicIsReported() {
        // With no viewer open, an unknown number gives only the message.
        Request(99);
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].startsWith(QStringLiteral("Help topic 99 is not in the help file:\n") + ShippedFile));
        QVERIFY(!OpenViewer());

        // With a viewer open, the same request must leave it visible and on the topic it was
        // showing.
        Request(19);
        Request(99);
        QCOMPARE(errors_.size(), 2);
        QVERIFY(OpenViewer()->isVisible());
        QCOMPARE(OpenViewer()->CurrentTopic(), 19);
    }

    // The program finds the file beside itself first (the build tree), else where an installation
    // into any prefix puts it.
    void helpFileIsFoundBesideOrInstalled() {
        QTemporaryDir prefix;
        // Ends in a slash because the file name is appended to it directly, here and in the path
        // expected at the end.
        const QString programDir = prefix.filePath(QStringLiteral(KESTOVA_BIN_INSTALL_DIR)) + QLatin1Char('/');
        const QString installed = prefix.filePath(QStringLiteral(KESTOVA_DATA_INSTALL_DIR "/") + HelpFileName);
        QVERIFY(QDir().mkpath(programDir));
        // Creates the folder that will hold the installed file, since opening a file for writing
        // does not create folders.
        QVERIFY(QDir().mkpath(QFileInfo(installed).path()));
        WriteFile(installed, ShippedContent());
        // Only the installed file exists so far, so the search has to go past the program's own
        // folder.
        QCOMPARE(LocateHelpFile(programDir), installed);

        InstallHelpViewer(LocateHelpFile(programDir));
        Request(HelpTopics::Contents);
        QVERIFY(errors_.isEmpty());
        QVERIFY(OpenViewer() && OpenViewer()->isVisible());

        WriteFile(programDir + HelpFileName, ShippedContent());
        // Now both files exist, and the one beside the program wins.
        QCOMPARE(LocateHelpFile(programDir), programDir + HelpFileName);
    }

    // Help asked for from a dialog opens on top of it and takes input although the dialog is modal;
    // when the dialog closes, the viewer stays open: with the main window when that owns the dialog,
    // on its own after a dialog without an owner.
    void helpFromModalDialog_data() {
        QTest::addColumn<bool>("ownedDialog");
        QTest::newRow("dialog of the main window") << true;
        QTest::newRow("dialog without owner") << false;
    }

    void helpFromModalDialog() {
        QFETCH(bool, ownedDialog);
        // Created with new because the test deletes it at a chosen moment, to see what becomes of
        // the viewer.
        auto* dialog = new QDialog(ownedDialog ? owner_ : nullptr);
        // In place before exec, so that it sees the event sent when the dialog becomes modal.
        TBlockWatch ownerWatch(owner_);
        // Empty at first, since the viewer to watch exists only after the request made inside the
        // dialog.
        std::optional<TBlockWatch> viewerWatch;
        QPointer<THelpViewer> viewer;
        // A failed check inside the lambda leaves only the lambda. This flag, set as its last
        // step, tells the test whether all of it ran.
        bool checked = false;
        auto insideDialog = [&] {
            Request(18, dialog);
            viewer = OpenViewer();
            QVERIFY(viewer);
            viewerWatch.emplace(viewer);
            QTRY_COMPARE(QApplication::activeWindow(), viewer);
            QVERIFY(ownerWatch.Blocked);    // the dialog shuts off the main window...
            QVERIFY(!viewerWatch->Blocked); // ...but not the help
            // The viewer belongs to the dialog while that is open, which is why the dialog does
            // not block it.
            QCOMPARE(viewer->parentWidget(), dialog);
            QCOMPARE(viewer->CurrentTopic(), 18);
            // Alt+Home leads to the contents page, which also proves that the viewer really takes
            // keys.
            QTest::keyClick(viewer, Qt::Key_Home, Qt::AltModifier);
            QCOMPARE(viewer->CurrentTopic(), 0);
            checked = true;
        };
        // exec does not return until the dialog closes, so the checks are queued to run from its
        // event loop.
        QTimer::singleShot(0, dialog, [&] {
            insideDialog(); // a failed check returns from it, and the dialog still closes
            dialog->accept();
        });
        dialog->exec();
        // Deleting a window deletes its children. The viewer must have been given another parent
        // before this, or the guarded pointer would be null below.
        delete dialog;
        QVERIFY(checked);
        QVERIFY(!ownerWatch.Blocked);
        QVERIFY(viewer);
        // With an owned dialog the viewer passes to the main window; otherwise it has no parent at
        // all.
        QCOMPARE(viewer->parentWidget(), ownedDialog ? owner_ : nullptr);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->CurrentTopic(), 0);
        // Without a parent nobody else deletes the viewer, and cleanup would still find it.
        if (!ownedDialog) {
            delete viewer;
        }
    }
};

// The tests need real windows, so the macro sets up a QApplication.
QTEST_MAIN(HelpViewerTest)
#include "HelpViewerTest.moc"
