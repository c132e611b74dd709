// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a label draws its text, in its parent's coordinates: the text's own width placed in the
// label by its alignment, so that tests can tell clipped text and text that runs into a neighbour.
// And the controls of a window whose text is cut: the check of a window's layout that holds
// whatever size the window has.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>

inline QRect LabelTextRect(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QRect inside = label.contentsRect().translated(label.pos());
    return QStyle::alignedRect(Qt::LeftToRight, label.alignment(),
                               QSize(metrics.horizontalAdvance(label.text()), metrics.height()), inside);
}

// The shown controls of window that are cut: a label whose text does not fit it, a button whose
// caption and icon do not, a control that runs past the edge of its parent. Each is named by its
// object name, else its text.
inline QStringList ClippedControls(const QWidget& window) {
    QStringList clipped;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->isWindow()) {
            continue;
        }
        QString name = widget->objectName();
        bool cut = !widget->parentWidget()->rect().contains(widget->geometry());
        if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && !label->text().isEmpty()) {
            name = name.isEmpty() ? label->text() : name;
            const QRect inside = label->contentsRect();
            cut = cut || (label->wordWrap() ? label->heightForWidth(inside.width()) > inside.height()
                                            : !label->geometry().contains(LabelTextRect(*label)));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            name = name.isEmpty() ? button->text() : name;
            if (qobject_cast<const QPushButton*>(button) != nullptr) {
                const QString caption = QString(button->text()).replace("&&", "\x01").remove('&');
                const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                cut = cut || QFontMetrics(button->font()).horizontalAdvance(caption) + icon + 8 > button->width();
            } else {
                cut = cut || button->sizeHint().width() > button->width(); // box or circle, gap and text
            }
        }
        if (cut) {
            clipped << name;
        }
    }
    return clipped;
}
