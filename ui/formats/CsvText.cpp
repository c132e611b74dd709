#include "formats/CsvText.h"

#include <algorithm>
#include <array>
#include <charconv>

std::string CsvField(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (blank(text.front()) || blank(text.back())));
    if (!quoted) {
        return std::string(text);
    }
    std::string field = "\"";
    for (char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
}

void WriteCsvRow(std::ostream& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        out << (first ? "" : ",") << CsvField(field);
        first = false;
    }
    out << '\n';
}

std::string CsvNumber(double value) {
    constexpr std::size_t LongestPlainForm = 20;
    std::array<char, 400> buffer{}; // the longest fixed form of a double has 327 characters
    const auto fixed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (fixed.ec == std::errc() && std::size_t(fixed.ptr - buffer.data()) <= LongestPlainForm) {
        return std::string(buffer.data(), fixed.ptr);
    }
    const auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), shortest.ptr);
}

TNumberFault ReadCsvNumber(std::string_view text, bool decimalComma, double& value) {
    std::string number(text);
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
    const char* begin = number.data() + (number[0] == '+' ? 1 : 0);
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range) {
        return TNumberFault::TooLarge;
    }
    return error == std::errc() && stop == end ? TNumberFault::None : TNumberFault::NotANumber;
}
