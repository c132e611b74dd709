// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/NumberFormat.h"

#include <algorithm>
#include <cmath>

#include "portfolio/ExactDecimal.h"

namespace {

bool IsDigitPlaceholder(char c) { return c == '0' || c == '#'; }

// What one section of a pattern asks for.
struct TSectionLayout {
    int minIntegerDigits = 0; // placeholders from the first integer "0" to the decimal point
    int places = 0;           // placeholders after the decimal point
    int requiredPlaces = 0;   // up to the last "0" after the decimal point
    bool thousands = false;
};

TSectionLayout AnalyseSection(std::string_view section) {
    TSectionLayout layout;
    std::size_t point = section.find('.');
    std::string_view integerPart = section.substr(0, point);
    std::size_t firstZero = integerPart.find('0');
    if (firstZero != std::string_view::npos) {
        layout.minIntegerDigits =
            int(std::count_if(integerPart.begin() + std::ptrdiff_t(firstZero), integerPart.end(), IsDigitPlaceholder));
    }
    layout.thousands = integerPart.find(',') != std::string_view::npos;
    if (point != std::string_view::npos) {
        std::string_view fractionPart = section.substr(point + 1);
        for (char c : fractionPart) {
            if (IsDigitPlaceholder(c)) {
                ++layout.places;
                if (c == '0') {
                    layout.requiredPlaces = layout.places;
                }
            }
        }
    }
    return layout;
}

std::string GroupThousands(const std::string& digits, std::string_view separator) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.append(separator);
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// Writes the magnitude of a value whose rounded digits are given into a section: literals are
// copied where they stand, the whole integer part goes where the first integer placeholder
// stands, and the fraction digits take the places after the decimal point.
std::string LayOut(std::string_view section, const TSectionLayout& layout, std::string digits,
                   std::string_view separator) {
    if (digits.size() < std::size_t(layout.places) + 1) {
        digits.insert(0, std::size_t(layout.places) + 1 - digits.size(), '0');
    }
    std::string integer = digits.substr(0, digits.size() - std::size_t(layout.places));
    std::string fraction = digits.substr(integer.size());
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < std::size_t(layout.minIntegerDigits)) {
        integer.insert(0, std::size_t(layout.minIntegerDigits) - integer.size(), '0');
    }
    if (layout.thousands) {
        integer = GroupThousands(integer, separator);
    }
    std::size_t significant = fraction.find_last_not_of('0') + 1; // 0 when all are zero
    fraction.resize(std::max(std::size_t(layout.requiredPlaces), significant));

    std::string out;
    bool integerWritten = false;
    bool inFraction = false;
    std::size_t nextFractionDigit = 0;
    for (char c : section) {
        if (inFraction) {
            if (IsDigitPlaceholder(c)) {
                if (nextFractionDigit < fraction.size()) {
                    out.push_back(fraction[nextFractionDigit++]);
                }
            } else {
                out.push_back(c);
            }
        } else if (IsDigitPlaceholder(c) || c == '.') {
            if (!integerWritten) {
                out += integer;
                integerWritten = true;
            }
            if (c == '.') {
                inFraction = true;
                if (!fraction.empty()) {
                    out.push_back('.');
                }
            }
        } else if (c != ',') {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

// A negative value takes the second section, which is written with the magnitude. A negative value
// that rounds to zero in that section is written as zero, with the first section, so that no "-0"
// or "$-0" appears; -0.0 is zero as well. Without a second section a negative value is written as
// a minus sign followed by the first section.
std::string FormatFloat(std::string_view pattern, Extended value, std::string_view thousandsSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    std::size_t split = pattern.find(';');
    std::string_view positive = pattern.substr(0, split);
    if (value < 0) {
        bool hasNegativeSection = split != std::string_view::npos;
        std::string_view negative = hasNegativeSection ? pattern.substr(split + 1) : positive;
        TSectionLayout layout = AnalyseSection(negative);
        std::string digits = RoundedDecimalDigits(value, layout.places);
        if (digits != "0") {
            std::string text = LayOut(negative, layout, digits, thousandsSeparator);
            return hasNegativeSection ? text : "-" + text;
        }
        value = 0;
    }
    TSectionLayout layout = AnalyseSection(positive);
    return LayOut(positive, layout, RoundedDecimalDigits(value, layout.places), thousandsSeparator);
}

std::string FormatLongDate(std::string_view monthName, int day, int year) {
    std::string yearText = std::to_string(year);
    if (yearText.size() < 4) {
        yearText.insert(0, 4 - yearText.size(), '0');
    }
    return std::string(monthName) + " " + std::to_string(day) + ", " + yearText;
}
