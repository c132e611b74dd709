// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gives a window test a user profile of its own for the life of the object: the per-user settings
// and the working folder both point at a new, empty temporary folder, so that no test reads or
// writes the user's own settings, and a bare file name ("New Portfolio.prt") lands in that folder.
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

class TIsolatedProfile {
public:
    TIsolatedProfile() : workingFolder_(QDir::currentPath()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        QDir::setCurrent(folder_.path());
    }
    ~TIsolatedProfile() { QDir::setCurrent(workingFolder_); }
    TIsolatedProfile(const TIsolatedProfile&) = delete;
    TIsolatedProfile& operator=(const TIsolatedProfile&) = delete;

    bool IsValid() const { return folder_.isValid(); }
    QString Folder() const { return folder_.path(); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }
    // Where the program's settings are kept.
    QString SettingsFile() const { return folder_.filePath("Kestova! Mutual Funds.conf"); }

private:
    QString workingFolder_;
    QTemporaryDir folder_;
};
