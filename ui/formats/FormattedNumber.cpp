// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/FormattedNumber.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<std::string_view, 9> CurrencyMarks = {"$",   "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", "USD",
                                                           "EUR", "GBP",          "CHF",      "JPY"};
// Blanks a spreadsheet puts between digit groups or before a sign: space, no-break space, narrow
// no-break space, thin space.
constexpr std::array<std::string_view, 4> Blanks = {" ", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

bool TakeFront(std::string_view& text, std::string_view mark) {
    if (text.starts_with(mark)) {
        text.remove_prefix(mark.size());
        return true;
    }
    return false;
}

bool TakeBack(std::string_view& text, std::string_view mark) {
    if (text.ends_with(mark)) {
        text.remove_suffix(mark.size());
        return true;
    }
    return false;
}

void TrimFormattingBlanks(std::string_view& text) {
    for (bool taken = true; taken;) {
        taken = false;
        for (std::string_view blank : Blanks) {
            taken = TakeFront(text, blank) || TakeBack(text, blank) || taken;
        }
    }
}

template <std::size_t N>
bool TakeAnyFront(std::string_view& text, const std::array<std::string_view, N>& marks) {
    for (std::string_view mark : marks) {
        if (TakeFront(text, mark)) {
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool TakeAnyBack(std::string_view& text, const std::array<std::string_view, N>& marks) {
    for (std::string_view mark : marks) {
        if (TakeBack(text, mark)) {
            return true;
        }
    }
    return false;
}

// The sign, currency and percent marks around the figure set aside; false when the marks do not
// make sense together (two signs, two currencies, a percentage of money).
bool TakeMarks(std::string_view& text, bool& negative) {
    TrimFormattingBlanks(text);
    negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
        TrimFormattingBlanks(text);
        negative = true;
    }
    bool signed_ = false;
    const auto takeSign = [&] {
        TrimFormattingBlanks(text);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            if (signed_ || negative) {
                return false;
            }
            negative = text.front() == '-';
            signed_ = true;
            text.remove_prefix(1);
        }
        return true;
    };
    if (!takeSign()) {
        return false;
    }
    bool currency = TakeAnyFront(text, CurrencyMarks);
    if (!takeSign()) {
        return false;
    }
    TrimFormattingBlanks(text);
    const bool percent = TakeBack(text, "%");
    TrimFormattingBlanks(text);
    if (!percent && TakeAnyBack(text, CurrencyMarks)) {
        if (currency) {
            return false;
        }
        currency = true;
        TrimFormattingBlanks(text);
    }
    return !(percent && currency);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The figure with its grouping taken out and "." as the decimal point, or empty when it is not a
// figure of digit groups.
std::string PlainFigure(std::string_view figure, bool decimalComma) {
    const auto points = std::count(figure.begin(), figure.end(), '.');
    const auto commas = std::count(figure.begin(), figure.end(), ',');
    char decimal = 0;
    if (points > 0 && commas > 0) {
        decimal = figure.rfind('.') > figure.rfind(',') ? '.' : ',';
    } else if (points == 1) {
        decimal = '.';
    } else if (commas == 1 && decimalComma) {
        decimal = ',';
    }
    std::string plain;
    std::size_t groupDigits = 0; // digits since the last grouping mark
    bool grouped = false;
    bool inFraction = false;
    std::size_t pos = 0;
    while (pos < figure.size()) {
        const char c = figure[pos];
        if (IsDigit(c)) {
            plain += c;
            ++groupDigits;
            ++pos;
            continue;
        }
        if (c == decimal) {
            if (inFraction || (grouped && groupDigits != 3) || plain.empty()) {
                return {};
            }
            plain += '.';
            inFraction = true;
            ++pos;
            continue;
        }
        std::size_t length = (c == ',' || c == '.' || c == '\'') ? 1 : 0;
        for (std::string_view blank : Blanks) {
            if (length == 0 && figure.substr(pos).starts_with(blank)) {
                length = blank.size();
            }
        }
        // A grouping mark stands between digits, after one to three of them and then after three.
        if (length == 0 || inFraction || groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3)) {
            return {};
        }
        grouped = true;
        groupDigits = 0;
        pos += length;
    }
    if (!inFraction && grouped && groupDigits != 3) {
        return {};
    }
    return plain;
}

} // namespace

TNumberFault ReadFormattedNumber(std::string_view text, bool decimalComma, double& value) {
    const TNumberFault plain = ReadCsvNumber(text, decimalComma, value);
    if (plain != TNumberFault::NotANumber) {
        return plain;
    }
    bool negative = false;
    if (!TakeMarks(text, negative)) {
        return TNumberFault::NotANumber;
    }
    const std::string figure = PlainFigure(text, decimalComma);
    if (figure.empty() || figure.back() == '.') {
        return TNumberFault::NotANumber;
    }
    const TNumberFault fault = ReadCsvNumber(figure, false, value);
    if (fault == TNumberFault::None && negative) {
        value = -value;
    }
    return fault;
}

std::string DecimalCommaHint(std::string_view text, bool decimalComma) {
    double value = 0.0;
    if (decimalComma || ReadFormattedNumber(text, true, value) != TNumberFault::None) {
        return {};
    }
    // Read only with a decimal comma, the cell has a single comma and no point.
    std::string written(text);
    std::replace(written.begin(), written.end(), ',', '.');
    return " (in a table separated by commas, a comma groups thousands: write " + written + ")";
}
