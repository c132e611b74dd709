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

template <typename Dialog>
void WhenModalOpensWhile(std::function<void(Dialog&)> steps, std::shared_ptr<bool> pending, int triesLeft) {
    QTimer::singleShot(0, [steps = std::move(steps), pending, triesLeft] {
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
        } else if (triesLeft > 0) {
            WhenModalOpensWhile<Dialog>(steps, pending, triesLeft - 1);
        }
    });
}

template <typename Dialog>
std::shared_ptr<bool> WhenModalOpens(std::function<void(Dialog&)> steps, int triesLeft = 200) {
    auto pending = std::make_shared<bool>(true);
    WhenModalOpensWhile<Dialog>(std::move(steps), pending, triesLeft);
    return pending;
}
