// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Application.h"

#include <string>

#include "logic/ErrorText.h"
#include "platform/MessageBoxes.h"

bool TApplication::notify(QObject* receiver, QEvent* event) {
    std::string error;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        error = CurrentErrorText();
    }
    // The box runs its own event loop: shown here, outside the handler, the error is already gone.
    // Without memory even for the box, the command has ended all the same.
    try {
        TMessageBoxes(activeWindow()).Show(TMsgKind::Error, error, TMsgButtons::OK, NoHelpTopic);
    } catch (...) {
    }
    return true; // the box was the event's answer
}
