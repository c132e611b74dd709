// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtText.h"

#include <QLocale>

#include "logic/GoalView.h"

// Asks the default QLocale and FieldInteger afresh on each call; a refused text becomes 0.
std::string ThousandsSeparator() { return QLocale().groupSeparator().toStdString(); }

std::int32_t FieldNumber(const QString& text) { return FieldInteger(text.toStdString()).value_or(0); }
