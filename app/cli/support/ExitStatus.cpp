// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExitStatus.h"

#include <iostream>

#include "logic/ErrorText.h"

// Passes the command's status through, or turns whatever it throws into a message and
// ExitInternal.
int RunReportingErrors(const std::function<int()>& command) {
    try {
        return command();
    } catch (...) {
        std::cerr << "error: " << CurrentErrorText() << '\n';
        return ExitInternal;
    }
}
