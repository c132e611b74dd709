// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AlertPicture.h"

#include "platform/FormStyle.h"

// Sets up a label with the style's warning icon; the explicit hide() keeps it hidden when its
// parent is shown.
TAlertPicture::TAlertPicture(const QString& description, QWidget* parent) : QLabel(parent) {
    setPixmap(StandardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    resize(16, 16);
    setAccessibleName("Alert");
    setAccessibleDescription(description);
    hide();
}
