// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages on the command line: each is written to stderr as its kind and text, and answered OK.
#include <ostream>
#include <string>
#include <vector>

#include "portfolio/Messages.h"

struct TCliMessage {
    TMsgKind Kind;
    std::string Text;
};

class TCliMessages : public IMessages {
public:
    explicit TCliMessages(std::ostream& errors) : errors_(errors) {}

    TMsgAnswer Show(TMsgKind kind, const std::string& text, TMsgButtons buttons, int helpTopic) override;

    // Every message shown so far, in order.
    const std::vector<TCliMessage>& Shown() const { return shown_; }

private:
    std::ostream& errors_;
    std::vector<TCliMessage> shown_;
};

// "information", "confirmation", "warning" or "error".
const char* MessageKindName(TMsgKind kind);
