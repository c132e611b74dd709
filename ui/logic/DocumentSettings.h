// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings of the program: the last file and the three recent files, string values
// of one key. Where the key lives is the platform's business (ISettingsKey); what is stored, the
// defaults of a new key and the reading of missing values are decided here.
#include <string>
#include <string_view>

#include "logic/RecentFiles.h"

// The key, as a path of key names from the root of the user's settings, separated by "\".
inline constexpr std::string_view SettingsKeyPath = "SOFTWARE\\Kestova! Mutual Funds";

// The last file a new key remembers.
inline constexpr std::string_view NewPortfolioFileName = "New Portfolio.prt";

// One key of string values.
class ISettingsKey {
public:
    virtual ~ISettingsKey() = default;
    // Whether the key exists; asking does not create it.
    virtual bool Exists() const = 0;
    // The value's text; empty when the key or the value is missing.
    virtual std::string Read(std::string_view name) const = 0;
    // Writes the value, creating the key when it does not exist.
    virtual void Write(std::string_view name, std::string_view value) = 0;
};

struct TDocumentSettings {
    std::string LastFile;
    TRecentFiles::TEntries RecentFiles;
};

// Reads "LastFile", "MRU1", "MRU2" and "MRU3". A key that does not exist is created first, with
// "New Portfolio.prt" as the last file and no recent files.
TDocumentSettings ReadDocumentSettings(ISettingsKey& key);

// Writes all four values, creating the key when it does not exist.
void WriteDocumentSettings(ISettingsKey& key, const TDocumentSettings& settings);
