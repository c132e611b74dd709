// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program names a portfolio after its path: in the window caption, the recent files and
// the report.
#include <string>
#include <string_view>

// The file-name part of a path: the text after its last "/", "\" or drive colon (paths written on
// other systems use the latter two), or the whole path when it has none.
std::string_view FileNamePart(std::string_view path);

// The portfolio's name: the file-name part cut before its first "."; whole when it has no ".".
std::string PortfolioNameOf(std::string_view path);
