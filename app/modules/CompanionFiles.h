// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files that a program runs or opens besides itself (kestova-cli's report program and collation
// module): beside the program in the build tree, in a folder of their own when installed, found
// relative to the program's own folder, so that an installed tree may be moved as a whole.
#include <filesystem>
#include <string_view>

// name beside this program if it is there, else in installedFolder, relative to this program's folder.
std::filesystem::path CompanionFile(std::string_view name, std::string_view installedFolder);
