// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drag of addresses that enters a widget and is let go over it, as the windowing system sends it.
#include <QApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>

struct TDragOutcome {
    bool EnterAccepted;
    bool DropAccepted;
};

// What the windowing system sends when a drag enters target and is let go over it. File managers
// offer the addresses as plain text too.
inline TDragOutcome DragAndDrop(QWidget& target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QStringList lines;
    for (const QUrl& url : urls) {
        lines << url.toString();
    }
    data.setText(lines.join('\n'));
    const QPoint middle = target.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(middle), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

inline QList<QUrl> LocalFiles(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    return urls;
}
