// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileDialog.h"

#include <algorithm>
#include <deque>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLocale>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>

namespace {

struct TScript {
    std::deque<std::optional<QString>> Answers;
    std::vector<TFileDialog::TRequest> Answered;
};

TScript& Script() {
    static TScript script;
    return script;
}

// Types and draws each row of the dialogs by the file's name alone. Qt's own provider reads a file
// whose name says nothing of its type, on the dialog's threads, and waits for it: /proc/kmsg blocks
// it for good and /proc/self/mem fails slowly, whether the user only looks into /proc or types
// such a name. Called from the dialog's background thread too: it keeps no state.
class TNameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) {
            return icon(Drive);
        }
        if (info.isDir()) {
            return icon(Folder);
        }
        const QIcon themed = QIcon::fromTheme(ByName(info).iconName());
        return themed.isNull() ? icon(File) : themed;
    }

    // A folder, a drive, a link or a special file is typed from what the file system says of it
    // (as Qt's provider does); a file by its name.
    QString type(const QFileInfo& info) const override {
        if (!info.isFile() || info.isRoot()) {
            return QFileIconProvider::type(info);
        }
        const QMimeType mime = ByName(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    static QMimeType ByName(const QFileInfo& info) {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

// Qt's own dialog gives its Size and Date Modified columns room for short texts only, and cuts
// "765 bytes" and a date with its time. Each gets room for the widest text it shows, as the
// dialog writes it: sizes up to "1,023.99 KiB", dates as the user's locale writes a late one.
void GiveColumnsRoom(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (view == nullptr) {
        return;
    }
    constexpr int SizeColumn = 1;
    constexpr int DateColumn = 3;
    const QLocale locale;
    const QFontMetrics metrics(view->font());
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 8;
    auto widest = [&metrics](const QStringList& texts) {
        int width = 0;
        for (const QString& text : texts) {
            width = std::max(width, metrics.horizontalAdvance(text));
        }
        return width;
    };
    const int size = widest({locale.formattedDataSize(999), locale.formattedDataSize(1023 * 1024 + 1013),
                             locale.formattedDataSize(qint64(1023) * 1024 * 1024 * 1024 + 1013)});
    const int date = widest({locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat),
                             locale.toString(QDateTime(QDate(2026, 10, 28), QTime(10, 58, 58)), QLocale::ShortFormat)});
    QHeaderView* header = view->header();
    int added = 0;
    for (const auto& [column, room] : {std::pair{SizeColumn, size + margin}, std::pair{DateColumn, date + margin}}) {
        if (header->sectionSize(column) < room) {
            added += room - header->sectionSize(column);
            header->resizeSection(column, room);
        }
    }
    dialog.resize(dialog.width() + added, dialog.height()); // the name column keeps its room
}

std::optional<QString> Run(QWidget* owner, const TFileDialog::TRequest& request) {
    if (!Script().Answers.empty()) {
        std::optional<QString> answer = Script().Answers.front();
        Script().Answers.pop_front();
        Script().Answered.push_back(request);
        return answer;
    }
    TNameOnlyIconProvider icons; // outlives the dialog, which does not own it
    QFileDialog dialog(owner);
    dialog.setIconProvider(&icons);
    if (!request.Title.isEmpty()) {
        dialog.setWindowTitle(request.Title);
    }
    dialog.setNameFilter(request.Filter);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (request.Kind == TFileDialog::TKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDirectory(request.Folder);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The folder first, then the bare name: an absolute path that names no file yet leaves the
        // folder itself selected, and the dialog would answer with the folder.
        const QFileInfo start(request.FileName);
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    GiveColumnsRoom(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

} // namespace

std::optional<QString> TFileDialog::Open(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                                         const QString& folder, const QString& title) {
    return Run(owner, {TKind::Open, filter, {}, folder, defaultSuffix, title});
}

std::optional<QString> TFileDialog::Save(QWidget* owner, const QString& filter, const QString& fileName,
                                         const QString& title) {
    return Run(owner, {TKind::Save, filter, fileName, {}, {}, title});
}

QString TFileDialog::DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void TFileDialog::QueueFileName(const QString& path) { Script().Answers.emplace_back(path); }

void TFileDialog::QueueCancel() { Script().Answers.emplace_back(std::nullopt); }

const std::vector<TFileDialog::TRequest>& TFileDialog::Answered() { return Script().Answered; }

void TFileDialog::ClearQueue() { Script() = TScript{}; }
