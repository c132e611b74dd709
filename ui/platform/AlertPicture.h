// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 16 x 16 alert sign beside a value that is wrong, hidden until shown. A screen reader reads it
// as "Alert" with the given description.
#include <QLabel>

class TAlertPicture : public QLabel {
    Q_OBJECT
public:
    TAlertPicture(const QString& description, QWidget* parent);
};
