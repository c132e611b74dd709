// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a row of a sorted list is drawn in the list's viewport, across every column: where a test
// clicks it.
#include <QAbstractItemModel>
#include <QRect>

#include "platform/SortedList.h"

inline QRect RowRect(const TSortedList& list, const TListRow* row) {
    const int at = list.IndexOf(row);
    const int lastColumn = list.model()->columnCount() - 1;
    if (at < 0 || lastColumn < 0) {
        return {};
    }
    return list.visualRect(list.model()->index(at, 0)) | list.visualRect(list.model()->index(at, lastColumn));
}
