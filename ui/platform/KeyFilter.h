// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The characters a field's key filter sees. A filter gets each typed character before the field and
// may discard it; it never sees keys that move the cursor, delete forwards, confirm or cancel a
// dialog, change the focus, or shortcuts with Ctrl, Alt or Meta (copy, paste, undo), which keep
// their usual meaning.
#include <functional>
#include <optional>

#include <QString>

class QKeyEvent;

// The typed character is one user-visible character (a surrogate pair counts as one); Backspace
// is the character 8.
using KeyFilter = std::function<bool(const QString& character)>; // false discards the character

inline const QString BackspaceCharacter = QString(QChar(8));

// The character a key press types, if it is one the filters see.
std::optional<QString> TypedCharacter(const QKeyEvent& event);

// True for "0" to "9".
bool IsDigitCharacter(const QString& character);

// The filters of number fields: digits and Backspace; a decimal number also takes ".".
bool IsWholeNumberKey(const QString& character);
bool IsDecimalNumberKey(const QString& character);

// Runs the filter on the character the key press types; false when it discards it.
bool PassesKeyFilter(const KeyFilter& filter, const QKeyEvent& event);
