// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyFilter.h"

#include <QKeyEvent>

std::optional<QString> TypedCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
    case Qt::Key_Backspace:
        // Decided by key, ahead of the text checks below, which would drop character 8 as a
        // control character.
        return BackspaceCharacter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const QString text = event.text();
    // Two code units pass only as a surrogate pair, so an emoji counts as one character while two
    // plain letters in one event go unfiltered.
    if (text.isEmpty() || text.size() > 2 || (text.size() == 2 && !text.at(0).isHighSurrogate())) {
        return std::nullopt;
    }
    if (text.size() == 1 && text.at(0).unicode() < 0x20) {
        return std::nullopt; // other control characters belong to shortcuts, not to the text
    }
    return text;
}

bool IsDigitCharacter(const QString& character) {
    // The explicit range keeps out digits of other scripts, which QChar::isDigit would accept.
    return character.size() == 1 && character.at(0) >= u'0' && character.at(0) <= u'9';
}

bool PassesKeyFilter(const KeyFilter& filter, const QKeyEvent& event) {
    if (!filter) {
        return true;
    }
    const std::optional<QString> character = TypedCharacter(event);
    return !character || filter(*character);
}

bool IsWholeNumberKey(const QString& character) {
    return IsDigitCharacter(character) || character == BackspaceCharacter;
}

bool IsDecimalNumberKey(const QString& character) { return IsWholeNumberKey(character) || character == "."; }
