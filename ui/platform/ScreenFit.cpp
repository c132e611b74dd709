// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenFit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/FormStyle.h"

namespace {
// A title bar and thin borders, as window managers draw them; the frame is known only once the
// window is shown, and the window's size is set before.
const QSize ManagerFrame(8, 40);

// The scroll area's size for a page in the room: the page itself, or the room with the scroll bars
// the page needs there.
QSize ScrollAreaSize(QSize page, QSize room, int scrollBar) {
    bool across = page.width() > room.width();
    bool down = page.height() > room.height();
    // A scroll bar one way takes room the other way.
    across = across || (down && page.width() + scrollBar > room.width());
    down = down || (across && page.height() + scrollBar > room.height());
    return {std::min(page.width() + (down ? scrollBar : 0), room.width()),
            std::min(page.height() + (across ? scrollBar : 0), room.height())};
}
} // namespace

QSize RoomOnScreen(const QWidget& window) {
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : &window;
    const QScreen* screen = owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    return screen->availableGeometry().size() - ManagerFrame;
}

QWidget* NewScrollingPage(QWidget& window, QSize client, const QString& spokenName, int besidePage) {
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName("clientScroll");
    scroll->setAccessibleName(spokenName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes round the controls; the area follows the focus
    // The window paints its own ground behind the page, as it did without a scroll area.
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setObjectName("clientPage");
    scroll->setWidget(page);
    window.setFont(ProgramFont());
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        main->setCentralWidget(scroll);
    } else {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
    }
    ResizeScrollingPage(window, *page, client, besidePage);
    return page;
}

void ResizeScrollingPage(QWidget& window, QWidget& page, QSize client, int besidePage) {
    auto* scroll = window.findChild<QScrollArea*>("clientScroll");
    SetFixedClientArea(page, client.width(), client.height());
    const int scrollBar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const QSize shown = ScrollAreaSize(client, RoomOnScreen(window) - QSize(0, besidePage), scrollBar);
    scroll->setFixedSize(shown);
    if (qobject_cast<QMainWindow*>(&window) == nullptr) {
        window.setFixedSize(shown);
    }
}

void ResizeWithinScreen(QWidget& window, QSize wanted) { window.resize(wanted.boundedTo(RoomOnScreen(window))); }
