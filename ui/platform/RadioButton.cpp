// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RadioButton.h"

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
