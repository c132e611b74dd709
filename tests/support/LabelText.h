#pragma once
// Where a label draws its text, in its parent's coordinates: the text's own width placed in the
// label by its alignment, so that tests can tell clipped text and text that runs into a neighbour.
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

inline QRect LabelTextRect(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QRect inside = label.contentsRect().translated(label.pos());
    return QStyle::alignedRect(Qt::LeftToRight, label.alignment(),
                               QSize(metrics.horizontalAdvance(label.text()), metrics.height()), inside);
}
