// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of a file, for the window tests (the core tests have ScratchFolderTest::Contents).
#include <QByteArray>
#include <QFile>
#include <QString>

// The file's bytes; for a file that cannot be read, a text that names it, which no test expects
// as any file's bytes or a program's output.
inline QByteArray FileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : "(" + path.toUtf8() + " cannot be read)";
}
