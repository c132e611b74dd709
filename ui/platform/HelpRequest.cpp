// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpRequest.h"

#include <utility>

namespace {
HelpRequest::Handler& CurrentHandler() {
    static HelpRequest::Handler handler;
    return handler;
}
} // namespace

void HelpRequest::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

void HelpRequest::Show(QWidget* owner, int topic) {
    if (CurrentHandler()) {
        CurrentHandler()(owner, topic);
    }
}
