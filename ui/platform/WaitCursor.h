// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pointer says "busy" while an instance lives: for work of a second or more on the window's own
// thread (a broker's statement of thousands of positions), and while a longer piece of work on a
// thread of its own has not yet shown its progress window.
#include <QGuiApplication>

class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
