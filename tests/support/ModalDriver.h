// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a test's steps inside the next modal dialog of the given class, once it is open; the test
// itself waits in the dialog's modal loop. A dialog the steps leave open (a failed check returns
// early) is closed after them, so a failure never blocks the test.
//
// The returned flag stays true while the steps wait for their dialog; a test whose action may open
// none sets it false afterwards, so that the steps never run in a later dialog.
#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

// Looks again every few milliseconds until the dialog is there or the waiting time has passed: a
// dialog may open only after work that takes its time (the limits window after its search, which
// on a slow machine can outlast any number of immediate looks).
inline constexpr int ModalLookInterval = 5;     // ms between looks
inline constexpr int ModalWaitingTime = 60'000; // ms, far beyond any dialog's way to the screen

template <typename Dialog>
void WhenModalOpensWhile(std::function<void(Dialog&)> steps, std::shared_ptr<bool> pending, int looksLeft,
                         int interval) {
    QTimer::singleShot(interval, [steps = std::move(steps), pending, looksLeft] {
        if (!*pending) {
            return;
        }
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            *pending = false;
            QPointer<Dialog> open(dialog);
            steps(*dialog);
            if (open && open->isVisible()) {
                open->done(QDialog::Rejected);
            }
        } else if (looksLeft > 0) {
            WhenModalOpensWhile<Dialog>(steps, pending, looksLeft - 1, ModalLookInterval);
        }
    });
}

template <typename Dialog>
std::shared_ptr<bool> WhenModalOpens(std::function<void(Dialog&)> steps) {
    auto pending = std::make_shared<bool>(true);
    WhenModalOpensWhile<Dialog>(std::move(steps), pending, ModalWaitingTime / ModalLookInterval, 0);
    return pending;
}
