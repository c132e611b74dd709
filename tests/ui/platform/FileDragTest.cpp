// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on a window: the lists after a drop, which drags are taken, and a component that
// is switched off or has no window.
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include "DragAndDrop.h"
#include "platform/FileDrag.h"

namespace {

// A window with an edit field, and a drop component on it that counts its OnDrop calls.
struct TDropWindow {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    TFileDrag* drag = new TFileDrag(&window);
    int drops = 0;

    TDropWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addStretch();
        window.resize(300, 200);
        drag->SetOnDrop([this](TFileDrag& sender) {
            QCOMPARE(&sender, drag);
            QCOMPARE(sender.NameWithPath().size(), sender.FileCount()); // the lists are filled before the call
            ++drops;
        });
    }
};

} // namespace

class FileDragTest : public QObject {
    Q_OBJECT

private slots:
    void aDropListsEveryFileInTheDragsOrder() {
        TDropWindow w;
        w.drag->SetEnableDrop(true);
        const QStringList paths = {"/home/ann/Plans/Retirement.prt", "/home/ann/My.Data/plan.2024.prt",
                                   "/home/ann/README"};
        const TDragOutcome outcome = DragAndDrop(w.window, LocalFiles(paths));
        QVERIFY(outcome.EnterAccepted);
        QVERIFY(outcome.DropAccepted);
        QCOMPARE(w.drops, 1);
        QCOMPARE(w.drag->FileCount(), 3);
        QCOMPARE(w.drag->NameWithPath(), paths);
        QCOMPARE(w.drag->NameOnly(), QStringList({"Retirement.prt", "plan.2024.prt", "README"}));
        // The file name's first "." decides; a "." in a folder name does not count; no "." no extension.
        QCOMPARE(w.drag->Extension(), QStringList({"prt", "2024.prt", ""}));

        DragAndDrop(w.window, LocalFiles({"/tmp/notes"}));
        QCOMPARE(w.drops, 2);
        QCOMPARE(w.drag->FileCount(), 1);
        QCOMPARE(w.drag->NameWithPath(), QStringList({"/tmp/notes"}));
        QCOMPARE(w.drag->NameOnly(), QStringList({"notes"}));
        QCOMPARE(w.drag->Extension(), QStringList({""})); // not the extension of an earlier file
    }

    void aFileDroppedOnAFieldIsOpenedNotTyped() {
        TDropWindow w;
        w.drag->SetEnableDrop(true);
        w.field->setText("10000");
        QVERIFY(w.field->acceptDrops()); // edit fields take text drops of their own
        const TDragOutcome outcome = DragAndDrop(*w.field, LocalFiles({"/tmp/a.prt"}));
        QVERIFY(outcome.DropAccepted);
        QCOMPARE(w.drops, 1);
        QCOMPARE(w.drag->NameWithPath(), QStringList({"/tmp/a.prt"}));
        QCOMPARE(w.field->text(), QString("10000"));
    }

    void dragsOfAnythingButLocalFilesAreRefused_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("web address") << QList<QUrl>{QUrl("https://kestova.example/plan.prt")};
        QTest::newRow("remote file") << QList<QUrl>{QUrl("sftp://host/home/ann/plan.prt")};
        QTest::newRow("local and remote")
            << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.prt"), QUrl("https://kestova.example/b.prt")};
        QTest::newRow("no address") << QList<QUrl>{};
    }
    void dragsOfAnythingButLocalFilesAreRefused() {
        QFETCH(QList<QUrl>, urls);
        TDropWindow w;
        w.drag->SetEnableDrop(true);
        DragAndDrop(w.window, LocalFiles({"/tmp/earlier.prt"}));
        const TDragOutcome outcome = DragAndDrop(w.window, urls);
        QVERIFY(!outcome.EnterAccepted);
        QVERIFY(!outcome.DropAccepted);
        QCOMPARE(w.drops, 1);
        QCOMPARE(w.drag->NameWithPath(), QStringList({"/tmp/earlier.prt"})); // the last drop's lists stay
    }

    void aSwitchedOffComponentTakesNoDrops() {
        TDropWindow w;
        QVERIFY(!w.drag->EnableDrop()); // off until switched on
        QVERIFY(!w.window.acceptDrops());
        QVERIFY(!DragAndDrop(w.window, LocalFiles({"/tmp/a.prt"})).EnterAccepted);

        w.drag->SetEnableDrop(true);
        QVERIFY(w.window.acceptDrops());
        w.drag->SetEnableDrop(false);
        QVERIFY(!w.window.acceptDrops());
        const TDragOutcome outcome = DragAndDrop(w.window, LocalFiles({"/tmp/a.prt"}));
        QVERIFY(!outcome.EnterAccepted);
        QVERIFY(!outcome.DropAccepted);
        DragAndDrop(*w.field, LocalFiles({"/tmp/b.prt"}));
        QCOMPARE(w.drops, 0);
        QCOMPARE(w.drag->FileCount(), 0);
        QVERIFY(w.drag->NameWithPath().isEmpty());
    }

    void dropsOnOtherWindowsAreNotTaken() {
        TDropWindow w;
        w.drag->SetEnableDrop(true);
        QWidget other;
        other.setAcceptDrops(true);
        QDialog dialog(&w.window); // a dialog owned by the window is a window of its own
        dialog.setAcceptDrops(true);
        DragAndDrop(other, LocalFiles({"/tmp/a.prt"}));
        DragAndDrop(dialog, LocalFiles({"/tmp/b.prt"}));
        QCOMPARE(w.drops, 0);
    }

    void anOwnerThatIsNoWidgetNeverTakesDrops() {
        QObject owner;
        TFileDrag drag(&owner);
        int drops = 0;
        drag.SetOnDrop([&](TFileDrag&) { ++drops; });
        drag.SetEnableDrop(true);
        QVERIFY(!drag.EnableDrop());
        QWidget window;
        window.setAcceptDrops(true);
        DragAndDrop(window, LocalFiles({"/tmp/a.prt"}));
        QCOMPARE(drops, 0);
    }

    void theComponentGoesWithItsWindow() {
        auto* window = new QWidget;
        QPointer<TFileDrag> drag = new TFileDrag(window);
        int drops = 0;
        drag->SetOnDrop([&](TFileDrag&) { ++drops; });
        drag->SetEnableDrop(true);
        delete window;
        QVERIFY(drag.isNull());
        QWidget other; // the application no longer passes drags by a component that is gone
        other.setAcceptDrops(true);
        DragAndDrop(other, LocalFiles({"/tmp/a.prt"}));
        QCOMPARE(drops, 0);
    }

    void aDestroyedComponentLeavesTheWindowRefusingDrops() {
        QWidget window;
        auto* drag = new TFileDrag(&window);
        drag->SetEnableDrop(true);
        delete drag;
        QVERIFY(!window.acceptDrops());
        QVERIFY(!DragAndDrop(window, LocalFiles({"/tmp/a.prt"})).EnterAccepted);
    }
};

QTEST_MAIN(FileDragTest)
#include "FileDragTest.moc"
