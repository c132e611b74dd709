// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/CompanionFiles.h"

namespace fs = std::filesystem;

fs::path CompanionFile(std::string_view name, std::string_view installedFolder) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the current folder stands in for the program's own.
    const fs::path folder = error ? fs::path(".") : self.parent_path();
    fs::path beside = folder / name;
    if (fs::exists(beside, error)) {
        return beside;
    }
    // Returned without checking that it exists; ".." parts are folded as text, without following
    // links.
    return (folder / installedFolder / name).lexically_normal();
}
