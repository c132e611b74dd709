// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HeaderStrip.h"

#include <QStandardItemModel>

THeaderStrip::THeaderStrip(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), sections_(new QStandardItemModel(0, 0, this)) {
    setModel(sections_);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSortIndicatorShown(false);
    setEnabled(false);
    // Disabled only against clicks: the titles keep their normal colour.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);
}

void THeaderStrip::AddSection(const QString& title, int width, Qt::Alignment alignment) {
    const int index = sections_->columnCount();
    auto* item = new QStandardItem(title);
    item->setTextAlignment(alignment);
    // Setting a title one past the last column makes the model grow by that column. The section
    // must exist before its resize mode and width can be set.
    sections_->setHorizontalHeaderItem(index, item);
    setSectionResizeMode(index, QHeaderView::Fixed);
    resizeSection(index, width);
}

void PlaceUnderHeader(THeaderStrip& header, QWidget& list) {
    // A header at y 10 and 20 high puts the list at y 29. Only the list's position changes, not
    // its height.
    list.move(list.x(), header.y() + header.height() - 1);
    header.resize(list.width(), header.height());
    // The titles reach as far as the list: the last section takes what the others leave.
    header.setStretchLastSection(true);
}
