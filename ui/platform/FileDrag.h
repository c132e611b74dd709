// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a window accept local files dropped on it from the desktop (a file manager, the desktop
// itself). After each drop it lists the dropped files' full paths, file names and extensions, in
// the order the drag carried them, and calls OnDrop once.
//
// A drop anywhere on the owner's window counts, also over its fields and lists, so that a file
// dropped on an edit field is never typed into it as text. Only drags that carry local files
// alone are taken; any other drag (a web address, text, a mix of local and remote files) is
// refused over the owner itself and left to the control under the pointer elsewhere. A new
// component takes no drops until EnableDrop(true); an owner that is no widget never takes any.
#include <functional>
#include <utility>

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

class TFileDrag : public QObject {
    Q_OBJECT
public:
    using TDropHandler = std::function<void(TFileDrag& sender)>;

    explicit TFileDrag(QObject* owner);
    ~TFileDrag() override;

    // Entry i of each list belongs to the same file; each list has FileCount entries.
    const QStringList& NameWithPath() const { return nameWithPath_; }
    const QStringList& NameOnly() const { return nameOnly_; }
    // The text after the first "." of the file name, without the "."; empty when there is none.
    const QStringList& Extension() const { return extension_; }
    int FileCount() const { return fileCount_; }

    bool EnableDrop() const { return enableDrop_; }
    void SetEnableDrop(bool enable);

    const TDropHandler& OnDrop() const { return onDrop_; }
    void SetOnDrop(TDropHandler handler) { onDrop_ = std::move(handler); }

    // The paths a drag carries when it carries local files only; empty otherwise.
    static QStringList LocalFiles(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsOnOwnersWindow(QObject* watched) const;
    void HandleDrop(const QStringList& paths);

    QWidget* owner_;
    QStringList nameWithPath_;
    QStringList nameOnly_;
    QStringList extension_;
    int fileCount_ = 0;
    bool enableDrop_ = false;
    TDropHandler onDrop_;
};
