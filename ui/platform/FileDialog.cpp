#include "platform/FileDialog.h"

#include <deque>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct TScript {
    std::deque<std::optional<QString>> Answers;
    std::vector<TFileDialog::TRequest> Answered;
};

TScript& Script() {
    static TScript script;
    return script;
}

std::optional<QString> Run(QWidget* owner, const TFileDialog::TRequest& request) {
    if (!Script().Answers.empty()) {
        std::optional<QString> answer = Script().Answers.front();
        Script().Answers.pop_front();
        Script().Answered.push_back(request);
        return answer;
    }
    QFileDialog dialog(owner);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

} // namespace

std::optional<QString> TFileDialog::Open(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                                         const QString& folder) {
    return Run(owner, {TKind::Open, filter, {}, folder, defaultSuffix});
}

std::optional<QString> TFileDialog::Save(QWidget* owner, const QString& filter, const QString& fileName) {
    return Run(owner, {TKind::Save, filter, fileName, {}, {}});
}

QString TFileDialog::DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void TFileDialog::QueueFileName(const QString& path) { Script().Answers.emplace_back(path); }

void TFileDialog::QueueCancel() { Script().Answers.emplace_back(std::nullopt); }

const std::vector<TFileDialog::TRequest>& TFileDialog::Answered() { return Script().Answered; }

void TFileDialog::ClearQueue() { Script() = TScript{}; }
