// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of column titles standing above a list that shows no headers of its own. It is disabled:
// its sections cannot be clicked, moved or resized, but their titles read as usual.
#include <QHeaderView>

class QStandardItemModel;

class THeaderStrip : public QHeaderView {
    Q_OBJECT
public:
    explicit THeaderStrip(QWidget* parent = nullptr);

    void AddSection(const QString& title, int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

private:
    QStandardItemModel* sections_;
};

// Puts list right under header, overlapping its bottom edge by one pixel, and gives the header the
// list's width, its last section reaching the list's right edge.
void PlaceUnderHeader(THeaderStrip& header, QWidget& list);
