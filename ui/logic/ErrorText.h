// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user is told of an error that ended a command: the window's error box and the command
// line's "error:" line both say it.
#include <string>

// The text of the error being handled; call it inside a catch block. It is the error's own message
// ("Floating point overflow", "List index out of bounds (3)"), "Out of memory" for a failed
// allocation and "Unknown error" for anything that is not a standard exception.
std::string CurrentErrorText();
