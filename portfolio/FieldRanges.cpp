// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/FieldRanges.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "portfolio/NumberFormat.h"

namespace {

// The shortest decimal that reads back as the bound.
std::string PlainNumber(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer always suffices and
    // the error code needs no check.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

} // namespace

// An empty text passes, which is how a fund without an identifier is accepted.
bool IsIdentifier(std::string_view text) {
    return text.size() <= LongestIdentifier && std::all_of(text.begin(), text.end(), IsIdentifierCharacter);
}

std::string IdentifierRuleText() {
    return "must be at most " + std::to_string(LongestIdentifier) +
           " letters, digits or other visible ASCII characters, without blanks";
}

// A NaN total fails, since the comparison with it is false.
bool IsHundredPercent(Real6 total) { return fabsl(FromReal6(total) - 100.0L) <= FromReal6(Epsilon); }

std::string OutsideRangeText(TField field) {
    const TFieldRange& range = RuleOf(field).Range;
    return "must lie between " + PlainNumber(range.Lowest) + " and " + PlainNumber(range.Highest);
}

std::string OutsideRangeMessage(TField field, std::string_view fundName) {
    const TFieldRule& rule = RuleOf(field);
    std::string subject(rule.Subject);
    constexpr std::string_view Placeholder = "{fund}";
    // Only the first placeholder is replaced. Subjects without one, such as that of the amounts
    // invested, ignore fundName. The search comes before the bounds are added, so only the rule's
    // own wording is looked through.
    if (const std::size_t at = subject.find(Placeholder); at != std::string::npos) {
        subject.replace(at, Placeholder.size(), fundName);
    }
    return subject + " between " + FormatFloat(rule.BoundsPattern, rule.Range.Lowest) + " and " +
           FormatFloat(rule.BoundsPattern, rule.Range.Highest) + ".";
}
