// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own picture (the icon the desktop shows for it), drawn from the same SVG file that
// is installed as the program's icon.
#include <QIcon>
#include <QPixmap>

// The picture drawn at size x size pixels, on a transparent background.
QPixmap ProgramPicture(int size);
// The picture as a window icon, sharp at every size.
QIcon ProgramIcon();
