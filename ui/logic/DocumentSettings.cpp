// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/DocumentSettings.h"

#include <array>

namespace {

// Maps the settings to string values of one key, where the position of a name in RecentFileValues
// is the position of the entry it stores. Reading a key that does not exist writes the defaults
// first.
constexpr std::string_view LastFileValue = "LastFile";
constexpr std::array<std::string_view, TRecentFiles::Count> RecentFileValues = {"MRU1", "MRU2", "MRU3"};

} // namespace

TDocumentSettings ReadDocumentSettings(ISettingsKey& key) {
    if (!key.Exists()) {
        WriteDocumentSettings(key, {std::string(NewPortfolioFileName), {}});
    }
    // After a first run this reads back the defaults just written, so both cases share one path.
    TDocumentSettings settings;
    settings.LastFile = key.Read(LastFileValue);
    for (std::size_t i = 0; i < RecentFileValues.size(); ++i) {
        settings.RecentFiles[i] = key.Read(RecentFileValues[i]);
    }
    return settings;
}

void WriteDocumentSettings(ISettingsKey& key, const TDocumentSettings& settings) {
    key.Write(LastFileValue, settings.LastFile);
    for (std::size_t i = 0; i < RecentFileValues.size(); ++i) {
        key.Write(RecentFileValues[i], settings.RecentFiles[i]);
    }
}
