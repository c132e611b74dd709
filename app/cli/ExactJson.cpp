/*
 * Writes a JSON document by recursion, formatting floating-point values itself and leaving keys,
 * strings, integers and empty containers to the library's dump. Each level passes depth + 1 down,
 * which sets the indentation.
 */
#include "ExactJson.h"

#include <array>
#include <charconv>
#include <cmath>

std::string ExactNumber(double value) {
    if (!std::isfinite(value)) {
        return "null"; // JSON has no infinities
    }
    if (value == 0.0 && std::signbit(value)) {
        return "-0.0"; // "-0" would read back as the integer 0
    }
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // 32 are enough. Whole values come out without a point: 2.0 gives "2".
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : "null";
}

namespace {

void WriteValue(std::ostream& out, const TJson& value, int depth) {
    // At depth 1, members are indented by 4 spaces and the closing bracket by 2, level with the
    // line that opened it.
    const std::string indent(std::size_t(depth + 1) * 2, ' ');
    const std::string closingIndent(std::size_t(depth) * 2, ' ');
    if (value.is_number_float()) {
        out << ExactNumber(value.get<double>());
    } else if (value.is_object() && !value.empty()) {
        out << "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            // The comma goes before every member but the first, so none trails; dump quotes and
            // escapes the key.
            out << (first ? "" : ",\n") << indent << TJson(key).dump() << ": ";
            WriteValue(out, member, depth + 1);
            first = false;
        }
        out << '\n' << closingIndent << '}';
    } else if (value.is_array() && !value.empty()) {
        out << "[\n";
        bool first = true;
        for (const TJson& element : value) {
            out << (first ? "" : ",\n") << indent;
            WriteValue(out, element, depth + 1);
            first = false;
        }
        out << '\n' << closingIndent << ']';
    } else {
        out << value.dump(); // strings, integers, booleans, null and empty containers
    }
}

} // namespace

void WriteJson(std::ostream& out, const TJson& document) {
    WriteValue(out, document, 0);
    out << '\n';
}
