// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows on screens too small for them (a small screen, or a large scale factor). A window laid
// out at a fixed size shows its client area as a page of that size in a scroll area no larger than
// the room the screen has: every control keeps its place and size, and the scroll bars reach the
// rest. Where the window fits, the scroll area has neither frame nor scroll bars and the window is
// the page's size. A window that may be resized opens at its wanted size or the room there is,
// whichever is smaller.
#include <QSize>
#include <QString>

class QWidget;

// The room a window may take on the screen it opens on (its owner's, else the primary screen): the
// screen's available area less what a window manager adds around a window.
QSize RoomOnScreen(const QWidget& window);

// Makes the client of window (a dialog, or a main window's central widget) a scrolling page of the
// fixed size client and returns the page, on which the caller places the controls. A screen reader
// names the scroll area spokenName; besidePage is what the window holds above the page (a main
// window's menu bar).
QWidget* NewScrollingPage(QWidget& window, QSize client, const QString& spokenName, int besidePage = 0);

// Gives the page of NewScrollingPage the size client, and its window the room that takes.
void ResizeScrollingPage(QWidget& window, QWidget& page, QSize client, int besidePage = 0);

// Gives a resizable window its wanted size, or the room the screen has where that is smaller.
void ResizeWithinScreen(QWidget& window, QSize wanted);
