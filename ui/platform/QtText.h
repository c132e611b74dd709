// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few conversions between the program's UTF-8 texts and Qt's, in one place.
#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

inline QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// The whole number a field shows (blanks around it allowed, empty for 0); 0 when it shows none.
std::int32_t FieldNumber(const QString& text);

// The thousands separator of the user's locale, for the number patterns with ",".
std::string ThousandsSeparator();
