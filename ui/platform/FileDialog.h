// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard open and save dialogs for one kind of file. Their rows are typed by the files' names:
// a dialog never reads a file to draw it. Tests answer them without showing them,
// as they answer message boxes: a queued file name (or a queued cancel) is taken instead of showing
// the dialog, and what the dialog would have been asked is recorded.
#include <optional>
#include <vector>

#include <QString>

class QWidget;

class TFileDialog {
public:
    enum class TKind { Open, Save };
    struct TRequest {
        TKind Kind;
        QString Filter;   // Qt's form: a description and the patterns in parentheses
        QString FileName; // the save dialog: the name it starts with
        QString Folder;   // the open dialog: the folder it starts in
        QString DefaultSuffix;
        QString Title; // empty: the toolkit's own ("Open", "Save As")
    };

    // An existing file chosen modally over owner, starting in folder, with defaultSuffix (without
    // ".") added to a typed name without one; nullopt when the user cancelled. A title says what
    // the file is chosen for.
    static std::optional<QString> Open(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                                       const QString& folder, const QString& title = {});
    // A path to save under, starting with fileName. The dialog does not ask about an existing file:
    // the caller does.
    static std::optional<QString> Save(QWidget* owner, const QString& filter, const QString& fileName,
                                       const QString& title = {});
    // The user's documents folder, or the home folder when there is no such folder.
    static QString DocumentsFolder();

    // For tests: the next dialog answers at once with path, or as if cancelled.
    static void QueueFileName(const QString& path);
    static void QueueCancel();
    // The requests the queued answers were given for, oldest first.
    static const std::vector<TRequest>& Answered();
    static void ClearQueue();
};
