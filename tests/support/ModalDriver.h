#pragma once
// Runs a test's steps inside the next modal dialog of the given class, once it is open; the test
// itself waits in the dialog's modal loop. A dialog the steps leave open (a failed check returns
// early) is closed after them, so a failure never blocks the test.
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

template <typename Dialog>
void WhenModalOpens(std::function<void(Dialog&)> steps, int triesLeft = 200) {
    QTimer::singleShot(0, [steps = std::move(steps), triesLeft] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            QPointer<Dialog> open(dialog);
            steps(*dialog);
            if (open && open->isVisible()) {
                open->done(QDialog::Rejected);
            }
        } else if (triesLeft > 0) {
            WhenModalOpens<Dialog>(steps, triesLeft - 1);
        }
    });
}
