// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/CsvText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// Turns texts and doubles into CSV cells and back. CsvField decides on the guard and the quotes,
// the WriteCsvRow overloads join its cells into a line, and UnguardedCsvCell takes the guard off
// after a parser has removed the quotes. Writing and reading both rely on StartsAsFormula, so a
// change there must keep a guarded text recognisable to the reader. IsNumber matters to writing
// alone: it exempts figures from the guard.
constexpr char Apostrophe = '\'';

// The characters a spreadsheet may pass over before it reads "=": the ASCII blanks and line breaks,
// and the non-breaking space (the one Unicode space that a portfolio file's names can hold).
std::string_view AfterBlanks(std::string_view text) {
    constexpr std::string_view NonBreakingSpace = "\xC2\xA0";
    while (!text.empty()) {
        // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
        // there and pass for blanks.
        if (static_cast<unsigned char>(text.front()) <= ' ') {
            text.remove_prefix(1);
        } else if (text.starts_with(NonBreakingSpace)) {
            text.remove_prefix(NonBreakingSpace.size());
        } else {
            break;
        }
    }
    return text;
}

// What a cell starts with when a spreadsheet would run it (also after blanks), or when the reader
// would take an apostrophe off it.
bool StartsAsFormula(std::string_view text) {
    if (!text.empty() && std::string_view("\t\r'").find(text.front()) != std::string_view::npos) {
        return true;
    }
    const std::string_view start = AfterBlanks(text);
    return !start.empty() && std::string_view("=+-@").find(start.front()) != std::string_view::npos;
}

// A number as this program writes them: a sign, digits with points and grouping commas, an exponent
// and a percent sign (-1e-07, -1,234, -5.0%). Nothing in it is an operator a spreadsheet would run.
bool IsNumber(std::string_view text) {
    constexpr std::string_view Digits = "0123456789";
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // The leading run of digits, points and commas, or the whole rest when nothing else follows.
    // In "-1+2" it is "1", and the "+2" left over makes the text no number, so it is guarded.
    const std::string_view mantissa = text.substr(0, text.find_first_not_of(".,0123456789"));
    if (mantissa.find_first_of(Digits) == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(mantissa.size());
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            text.remove_prefix(1);
        }
        // Digits up to the end give npos, which min turns into the length; "1e" gives 0 and is
        // refused.
        const std::size_t exponent = std::min(text.find_first_not_of(Digits), text.size());
        if (exponent == 0) {
            return false;
        }
        text.remove_prefix(exponent);
    }
    return text.empty() || text == "%";
}

} // namespace

std::string CsvField(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const std::string guard = StartsAsFormula(text) && !IsNumber(text) ? std::string(1, Apostrophe) : std::string();
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (blank(text.front()) || blank(text.back())));
    if (!quoted) {
        return guard + std::string(text);
    }
    // The guard goes inside the quotes, so that it is still part of the cell once a parser has
    // unquoted it: =A1,B1 becomes "'=A1,B1".
    std::string field = "\"" + guard;
    for (char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
}

std::string_view UnguardedCsvCell(std::string_view cell) {
    // Tests what follows the apostrophe, as CsvField tested the bare text: '=x loses its
    // apostrophe, while 'abc in a table from elsewhere stays whole.
    if (cell.size() >= 2 && cell.front() == Apostrophe && StartsAsFormula(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return cell;
}

namespace {

// One loop for both overloads, as their elements all convert to string_view; a row without fields
// is a bare line feed.
template <typename TFields>
void WriteRow(std::ostream& out, const TFields& fields) {
    bool first = true;
    for (std::string_view field : fields) {
        out << (first ? "" : ",") << CsvField(field);
        first = false;
    }
    out << '\n';
}

} // namespace

void WriteCsvRow(std::ostream& out, std::initializer_list<std::string_view> fields) { WriteRow(out, fields); }

void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields) { WriteRow(out, fields); }

std::string CsvNumber(double value) {
    constexpr std::size_t LongestPlainForm = 20;
    std::array<char, 400> buffer{}; // the longest fixed form of a double has 327 characters
    const auto fixed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    // 1e-07 takes 9 characters as 0.0000001 and stays plain; 1e+300 would take 301, so the
    // shortest form is written over it in the same buffer.
    if (fixed.ec == std::errc() && std::size_t(fixed.ptr - buffer.data()) <= LongestPlainForm) {
        return std::string(buffer.data(), fixed.ptr);
    }
    const auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), shortest.ptr);
}

// Checks the shape by hand before std::from_chars converts, because that function alone would also
// accept "inf" and "nan".
TNumberFault ReadCsvNumber(std::string_view text, bool decimalComma, double& value) {
    std::string number(text);
    // With a point present the commas stay and are refused below, as in "1,234.5"; "1,5" becomes
    // "1.5", and "1,234,567" fails for its two points.
    if (decimalComma && number.find('.') == std::string::npos) {
        std::replace(number.begin(), number.end(), ',', '.');
    }
    std::size_t pos = 0;
    if (pos < number.size() && (number[pos] == '-' || number[pos] == '+')) {
        ++pos;
    }
    const std::size_t mantissa = number.find_first_not_of("0123456789.", pos);
    const std::string_view digits = std::string_view(number).substr(pos, mantissa - pos);
    if (digits.find_first_of("0123456789") == std::string_view::npos || digits.find('.') != digits.rfind('.')) {
        return TNumberFault::NotANumber;
    }
    if (mantissa != std::string::npos) {
        std::size_t exponent = mantissa + 1;
        if (!(number[mantissa] == 'e' || number[mantissa] == 'E')) {
            return TNumberFault::NotANumber;
        }
        if (exponent < number.size() && (number[exponent] == '-' || number[exponent] == '+')) {
            ++exponent;
        }
        if (exponent == number.size() || number.find_first_not_of("0123456789", exponent) != std::string::npos) {
            return TNumberFault::NotANumber;
        }
    }
    // from_chars takes a minus but no plus, so a plus is skipped; number[0] exists because a digit
    // was found above.
    const char* begin = number.data() + (number[0] == '+' ? 1 : 0);
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range) {
        return TNumberFault::TooLarge;
    }
    return error == std::errc() && stop == end ? TNumberFault::None : TNumberFault::NotANumber;
}
