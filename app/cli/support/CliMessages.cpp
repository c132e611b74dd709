// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CliMessages.h"

#include <algorithm>

const char* MessageKindName(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::Plain:
        return "information";
    case TMsgKind::Confirmation:
        return "confirmation";
    case TMsgKind::Warning:
        return "warning";
    case TMsgKind::Error:
        return "error";
    }
    return "information";
}

TMsgAnswer TCliMessages::Show(TMsgKind kind, const std::string& text, TMsgButtons, int) {
    shown_.push_back({kind, text});
    // A message box breaks lines at a carriage return; a terminal needs a line feed.
    std::string lines = text;
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    errors_ << MessageKindName(kind) << ": " << lines << '\n';
    return TMsgAnswer::OK;
}
