// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RadioButton.h"

#include <QFocusEvent>

TRadioButton::TRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    // toggled comes from setChecked as well as from the user; the buttons cleared by the choice
    // raise it with false.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked) {
            emit chosen();
        }
    });
}

bool TRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

// The toolkit enters a group of exclusive buttons at the first of them, whichever is chosen.
void TRadioButton::focusInEvent(QFocusEvent* event) {
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byTab && autoExclusive() && !isChecked() && parentWidget() != nullptr) {
        for (QRadioButton* sibling : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (sibling->isChecked() && sibling->autoExclusive() && sibling->isEnabled()) {
                sibling->setFocus(event->reason());
                return;
            }
        }
    }
    QRadioButton::focusInEvent(event);
}
