// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the portfolio data and the optimizer speak to the user. They never show anything themselves:
// the caller hands them an implementation (message boxes in the program, stderr on the command
// line, a recorder in the tests).
#include <string>

enum class TMsgKind { Plain, Confirmation, Warning, Error };
enum class TMsgButtons { OK, OKHelp, YesNo, YesNoCancel };
enum class TMsgAnswer { OK, Yes, No, Cancel };

// Topic 0 is the help file's contents; a box without a Help button passes NoHelpTopic.
inline constexpr int NoHelpTopic = -1;

class IMessages {
public:
    virtual ~IMessages() = default;
    // Shows one modal message and returns the button the user chose. Line breaks inside text are
    // a single carriage return unless the caller says otherwise.
    virtual TMsgAnswer Show(TMsgKind kind, const std::string& text, TMsgButtons buttons, int helpTopic) = 0;
};
