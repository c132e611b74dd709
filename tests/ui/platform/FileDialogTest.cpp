// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save dialogs: queued answers for tests, and the real dialogs as a user fills them
// (the save dialog leaves the question about an existing file to its caller).
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QMap>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "ModalDriver.h"
#include "platform/FileDialog.h"

namespace {
const QString Filter = "Kestova! Mutual Funds File (*.prt)";

// Runs steps inside the next file dialog once it is open.
void WhenFileDialogOpens(std::function<void(QFileDialog&)> steps) {
    WhenModalOpens<QDialog>([steps = std::move(steps)](QDialog& dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(fileDialog != nullptr);
        steps(*fileDialog);
    });
}

// The dialog's file name field, with the focus in it as when the dialog opens on a display (what is
// typed there then replaces the dialog's selection).
QLineEdit* FocusedNameField(QFileDialog& dialog) {
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) {
        return nullptr;
    }
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    edit->setFocus();
    return edit;
}

// Clicks the dialog's Open or Save button.
void Confirm(QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    QVERIFY(buttons != nullptr);
    QPushButton* button = buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                         : QDialogButtonBox::Open);
    QVERIFY(button != nullptr);
    QTRY_VERIFY(button->isEnabled()); // once the dialog's model has looked at the typed name
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types a file name into the next file dialog, as a user would in the folder it shows, and
// confirms it.
void TypeIntoNextDialog(const QString& name, QString* shownFilter = nullptr) {
    WhenFileDialogOpens([name, shownFilter](QFileDialog& dialog) {
        if (shownFilter != nullptr) {
            *shownFilter = dialog.selectedNameFilter();
        }
        QLineEdit* edit = FocusedNameField(dialog);
        QVERIFY(edit != nullptr);
        edit->clear();
        QTest::keyClicks(edit, name);
        Confirm(dialog);
    });
}

void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The file with bytes, last read long before it was written: a read now moves its access time.
void StoreUnread(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QFileDevice::FileAccessTime));
}

QDateTime LastRead(const QString& path) { return QFileInfo(path).fileTime(QFileDevice::FileAccessTime); }
} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { TFileDialog::ClearQueue(); }

    void queuedAnswersAreTakenInOrderAndRecorded() {
        TFileDialog::QueueFileName("/plans/a.prt");
        TFileDialog::QueueCancel();
        QCOMPARE(TFileDialog::Save(nullptr, Filter, "/plans/Current.prt"), std::optional<QString>("/plans/a.prt"));
        QCOMPARE(TFileDialog::Open(nullptr, Filter, "prt", "/plans"), std::nullopt);
        const std::vector<TFileDialog::TRequest>& answered = TFileDialog::Answered();
        QCOMPARE(answered.size(), std::size_t(2));
        QCOMPARE(answered[0].Kind, TFileDialog::TKind::Save);
        QCOMPARE(answered[0].FileName, QString("/plans/Current.prt"));
        QCOMPARE(answered[0].Filter, Filter);
        QCOMPARE(answered[1].Kind, TFileDialog::TKind::Open);
        QCOMPARE(answered[1].DefaultSuffix, QString("prt"));
        QCOMPARE(answered[1].Folder, QString("/plans"));
    }

    void theSaveDialogStartsAtTheFileAndDoesNotAskAboutAnExistingOne() {
        QTemporaryDir folder;
        Touch(folder.filePath("Taken.prt"));
        QString filter;
        QString startName;
        WhenFileDialogOpens([&](QFileDialog& dialog) {
            startName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
            filter = dialog.selectedNameFilter();
            QCOMPARE(dialog.directory().absolutePath(), folder.path());
            QLineEdit* edit = FocusedNameField(dialog);
            QVERIFY(edit != nullptr);
            edit->clear();
            QTest::keyClicks(edit, "Taken.prt");
            Confirm(dialog);
        });
        const std::optional<QString> chosen = TFileDialog::Save(nullptr, Filter, folder.filePath("Current.prt"));
        QCOMPARE(startName, QString("Current.prt"));
        QCOMPARE(filter, Filter);
        QCOMPARE(chosen, std::optional<QString>(folder.filePath("Taken.prt")));
    }

    void theSaveDialogAddsNoExtension() {
        QTemporaryDir folder;
        TypeIntoNextDialog("Retirement");
        QCOMPARE(TFileDialog::Save(nullptr, Filter, folder.filePath("Current.prt")),
                 std::optional<QString>(folder.filePath("Retirement")));
    }

    void theOpenDialogAddsTheDefaultExtension() {
        QTemporaryDir folder;
        Touch(folder.filePath("Retirement.prt"));
        QString filter;
        TypeIntoNextDialog("Retirement", &filter);
        const std::optional<QString> chosen = TFileDialog::Open(nullptr, Filter, "prt", folder.path());
        QCOMPARE(chosen, std::optional<QString>(folder.filePath("Retirement.prt")));
        QCOMPARE(filter, Filter);
    }

    // The folder's files shown in detail: no size or date is cut short.
    void sizesAndDatesAreShownWhole() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::pair<const char*, qint64> files[] = {{"small.prt", 765}, {"large.prt", 1023 * 1024 + 900}};
        for (const auto& [name, bytes] : files) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(bytes, 'x'));
            QVERIFY(
                file.setFileTime(QDateTime(QDate(2026, 12, 25), QTime(23, 59, 30)), QFileDevice::FileModificationTime));
            file.close();
        }
        QStringList cut;
        int checked = 0;
        WhenFileDialogOpens([&](QFileDialog& dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* view = dialog.findChild<QTreeView*>("treeView");
            QVERIFY(view != nullptr);
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
            const QFontMetrics metrics(view->font());
            for (int row = 0; row < 2; ++row) {
                for (int column : {1, 3}) {
                    const QModelIndex index = view->model()->index(row, column, view->rootIndex());
                    const QString text = index.data().toString();
                    QVERIFY(!text.isEmpty());
                    // The text and the item's margins on both sides, in the column's width.
                    if (metrics.horizontalAdvance(text) + 6 > view->columnWidth(column)) {
                        cut << text;
                    }
                    ++checked;
                }
            }
            dialog.reject();
        });
        QCOMPARE(TFileDialog::Open(nullptr, Filter, "prt", folder.path()), std::nullopt);
        QCOMPARE(checked, 4);
        QCOMPARE(cut, QStringList());
    }

    // A row is typed by the file's name, never by reading the file: a file in /proc could block the
    // dialog for good. A picture's bytes under a name without an extension stay an unknown file, and
    // no file of the folder is read while the dialog shows it.
    void rowsAreTypedByNameWithoutReadingAFile() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 29);
        const QString picture = folder.filePath("picture");
        const QString table = folder.filePath("funds.csv");
        StoreUnread(picture, png);
        StoreUnread(table, "name,return,stocks,bonds,cash\n");
        const QString probe = folder.filePath("probe");
        StoreUnread(probe, "x");
        const QDateTime unread = LastRead(probe);
        {
            QFile read(probe);
            QVERIFY(read.open(QIODevice::ReadOnly));
            QVERIFY(!read.readAll().isEmpty());
        }
        if (LastRead(probe) == unread) {
            QSKIP("This file system does not record when a file is read.");
        }
        QVERIFY(QFile::remove(probe));
        const QDateTime pictureUnread = LastRead(picture);
        const QDateTime tableUnread = LastRead(table);

        const QMimeDatabase types;
        QMap<QString, QString> typed;
        WhenFileDialogOpens([&](QFileDialog& dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* view = dialog.findChild<QTreeView*>("treeView");
            QVERIFY(view != nullptr);
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
            constexpr int TypeColumn = 2;
            for (int row = 0; row < 2; ++row) {
                const QModelIndex name = view->model()->index(row, 0, view->rootIndex());
                const QModelIndex type = view->model()->index(row, TypeColumn, view->rootIndex());
                QTRY_VERIFY(!type.data().toString().isEmpty());
                QVERIFY(!name.data(Qt::DecorationRole).value<QIcon>().isNull());
                typed[name.data().toString()] = type.data().toString();
            }
            dialog.reject();
        });
        QCOMPARE(TFileDialog::Open(nullptr, "All files (*)", {}, folder.path()), std::nullopt);
        QCOMPARE(typed.value("picture"), types.mimeTypeForName("application/octet-stream").comment());
        QVERIFY(typed.value("picture") != types.mimeTypeForName("image/png").comment());
        QCOMPARE(typed.value("funds.csv"), types.mimeTypeForName("text/csv").comment());
        QCOMPARE(LastRead(picture), pictureUnread);
        QCOMPARE(LastRead(table), tableUnread);
    }

    void cancellingGivesNothing() {
        WhenFileDialogOpens([](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(TFileDialog::Open(nullptr, Filter, "prt", QDir::tempPath()), std::nullopt);
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
