// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/RecentFiles.h"

#include <algorithm>

#include "logic/FileNames.h"
#include "logic/LetterCase.h"

// Keeps a fixed list of recent paths and derives the File menu's captions from it. Insert shifts
// the entries from the back, so that none is overwritten before it has moved, and the oldest drops
// out.
void TRecentFiles::Insert(const std::string& path) {
    std::move_backward(entries_.begin(), entries_.end() - 1, entries_.end());
    entries_.front() = path;
}

std::optional<std::string> RecentFileCaption(std::string_view entry, std::string_view programDir) {
    if (entry.empty()) {
        return std::nullopt;
    }
    const std::string_view name = FileNamePart(entry);
    // The name is the tail of the entry, so what precedes it is the folder with its separator;
    // programDir must end in one too to match.
    const std::string_view folder = entry.substr(0, entry.size() - name.size());
    return std::string(EqualIgnoringCase(folder, programDir) ? name : entry);
}

TRecentMenu RecentMenu(const TRecentFiles& files, std::string_view programDir) {
    TRecentMenu menu;
    for (int i = 0; i < TRecentFiles::Count; ++i) {
        menu.Captions[std::size_t(i)] = RecentFileCaption(files.Entry(i), programDir);
        menu.SeparatorVisible = menu.SeparatorVisible || menu.Captions[std::size_t(i)].has_value();
    }
    return menu;
}
