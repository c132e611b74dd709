// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
const char* const PictureResource = ":/kestova/kestova.svg";
} // namespace

QPixmap ProgramPicture(int size) {
    QPixmap picture(size, size);
    // A new pixmap's contents are undefined, so it must be cleared before anything is painted.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer{QString(PictureResource)};
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(ProgramPicture(size));
    }
    return icon;
}
