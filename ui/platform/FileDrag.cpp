// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileDrag.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

TFileDrag::TFileDrag(QObject* owner) : QObject(owner), owner_(qobject_cast<QWidget*>(owner)) {}

// The owner's widget part is still whole here, also when the owner is being destroyed and takes
// its children with it.
TFileDrag::~TFileDrag() { SetEnableDrop(false); }

void TFileDrag::SetEnableDrop(bool enable) {
    if (owner_ == nullptr || enable == enableDrop_) {
        return;
    }
    enableDrop_ = enable;
    owner_->setAcceptDrops(enable);
    // Drag events go to the control under the pointer that takes drops (edit fields do), else up
    // to the owner: watching the whole application catches both.
    if (QCoreApplication* application = QCoreApplication::instance(); application != nullptr) {
        if (enable) {
            application->installEventFilter(this);
        } else {
            application->removeEventFilter(this);
        }
    }
}

QStringList TFileDrag::LocalFiles(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) {
            return {};
        }
        paths << url.toLocalFile();
    }
    return paths;
}

bool TFileDrag::IsOnOwnersWindow(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && (widget == owner_ || owner_->isAncestorOf(widget));
}

bool TFileDrag::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    if (!IsOnOwnersWindow(watched)) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList paths = LocalFiles(drop->mimeData());
    if (paths.isEmpty()) {
        if (watched != owner_) {
            return false; // the control under the pointer decides about its own kinds of drag
        }
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        HandleDrop(paths);
    }
    return true;
}

void TFileDrag::HandleDrop(const QStringList& paths) {
    nameWithPath_.clear();
    nameOnly_.clear();
    extension_.clear();
    fileCount_ = static_cast<int>(paths.size());
    for (const QString& path : paths) {
        // A "." in a folder name does not count: only the file name's first "." does.
        const QString name = path.mid(path.lastIndexOf('/') + 1);
        const qsizetype dot = name.indexOf('.');
        nameWithPath_ << path;
        nameOnly_ << name;
        extension_ << (dot < 0 ? QString() : name.mid(dot + 1));
    }
    if (onDrop_) {
        onDrop_(*this);
    }
}
