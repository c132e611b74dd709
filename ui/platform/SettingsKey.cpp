// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SettingsKey.h"

#include <QSettings>

#include "platform/QtText.h"
#include "portfolio/GlobalInfo.h"

// Reads and writes text values in one group of a QSettings store, converting between UTF-8 and
// QString; the group path is fixed at construction.
TSettingsKey::TSettingsKey(std::string_view keyPath)
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ProgramTitle)),
      group_(ToQString(keyPath).replace('\\', '/')) {}

TSettingsKey::~TSettingsKey() = default;

bool TSettingsKey::Exists() const {
    // childKeys and childGroups look only at the current group. It must be left again, since Read
    // and Write give paths from the root.
    settings_->beginGroup(group_);
    const bool exists = !settings_->childKeys().isEmpty() || !settings_->childGroups().isEmpty();
    settings_->endGroup();
    return exists;
}

std::string TSettingsKey::Read(std::string_view name) const {
    return settings_->value(group_ + '/' + ToQString(name)).toString().toStdString();
}

void TSettingsKey::Write(std::string_view name, std::string_view value) {
    settings_->setValue(group_ + '/' + ToQString(name), ToQString(value));
}

QString TSettingsKey::FileName() const { return settings_->fileName(); }
