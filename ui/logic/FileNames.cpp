// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/FileNames.h"

// Cuts names out of paths as plain text, without touching the disk: "C:\Funds\Old.2020.prt" gives
// "Old.2020.prt" and then "Old".
std::string_view FileNamePart(std::string_view path) {
    const std::size_t folderEnd = path.find_last_of("\\/:");
    return folderEnd == std::string_view::npos ? path : path.substr(folderEnd + 1);
}

std::string PortfolioNameOf(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    return std::string(name.substr(0, name.find('.')));
}
