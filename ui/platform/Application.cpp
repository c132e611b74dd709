#include "platform/Application.h"

#include <optional>
#include <string>

#include "logic/ErrorText.h"
#include "platform/MessageBoxes.h"

bool TApplication::notify(QObject* receiver, QEvent* event) {
    std::optional<std::string> error;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        error = CurrentErrorText();
    }
    // The box runs its own event loop: shown here, outside the handler, the error is already gone.
    TMessageBoxes(activeWindow()).Show(TMsgKind::Error, *error, TMsgButtons::OK, NoHelpTopic);
    return true; // the box was the event's answer
}
