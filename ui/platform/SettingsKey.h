// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key of the per-user settings, kept by QSettings in its native format for the user: on Linux
// the file "$XDG_CONFIG_HOME/Kestova! Mutual Funds.conf" (INI). The key path's "\" separators become
// QSettings' group separators, so "SOFTWARE\Kestova! Mutual Funds" is the group
// "SOFTWARE/Kestova! Mutual Funds" of that file and "LastFile" its value
// "SOFTWARE/Kestova! Mutual Funds/LastFile". Tests redirect the file with QSettings::setPath.
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include "logic/DocumentSettings.h"

class QSettings;

class TSettingsKey : public ISettingsKey {
public:
    explicit TSettingsKey(std::string_view keyPath);
    ~TSettingsKey() override; // writes what was changed to the file

    bool Exists() const override;
    std::string Read(std::string_view name) const override;
    void Write(std::string_view name, std::string_view value) override;

    // The settings file, for the user's eyes and for tests.
    QString FileName() const;

private:
    std::unique_ptr<QSettings> settings_;
    QString group_;
};
