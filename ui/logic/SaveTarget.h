// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a save dialog's answer is saved: the program's own extension added to a name that has none,
// and the question before a file that is there already is replaced.
#include <string>
#include <string_view>

#include "portfolio/Messages.h"

// chosenPath, with suffix (".prt", ".csv") added when its file-name part holds no ".".
std::string WithDefaultSuffix(const std::string& chosenPath, std::string_view suffix);

// True when no file is at target, or the user answered Yes to overwriting it.
bool MayOverwrite(const std::string& target, IMessages& messages);

// The error box's text after a failed save of path: the advice to save it elsewhere, and after an
// empty line the reason, when there is one ("Cannot create a file beside PATH: Permission denied.").
std::string SaveFailureText(const std::string& path, const std::string& reason);

// A file, not a folder, is at path (following a symbolic link).
bool FileExists(const std::string& path);
