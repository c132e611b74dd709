// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three most recently opened portfolio files, newest first, and how the File menu names them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

class TRecentFiles {
public:
    static constexpr int Count = 3;
    using TEntries = std::array<std::string, Count>;

    const TEntries& Entries() const { return entries_; }
    void SetEntries(TEntries entries) { entries_ = std::move(entries); }
    // The entry at position 0 (newest) to 2; an entry may be empty.
    const std::string& Entry(int position) const { return entries_.at(std::size_t(position)); }

    // Puts path at the top and drops the oldest entry. A path already in the list is not looked
    // for: opening the same file twice lists it twice.
    void Insert(const std::string& path);

private:
    TEntries entries_;
};

// The caption of a recent-file item: nothing for an empty entry; the file-name part alone when the
// entry's folder (with its trailing separator) is programDir, whatever the letter case; else the
// whole entry.
std::optional<std::string> RecentFileCaption(std::string_view entry, std::string_view programDir);

// The File menu's recent-file items: their captions (none: hidden) and whether the separator above
// them shows (when at least one item does).
struct TRecentMenu {
    std::array<std::optional<std::string>, TRecentFiles::Count> Captions;
    bool SeparatorVisible = false;
};
TRecentMenu RecentMenu(const TRecentFiles& files, std::string_view programDir);
