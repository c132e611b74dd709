// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON output whose numbers are exact: every float is written as the shortest decimal that reads
// back as the same double (std::to_chars), and the doubles hold six-byte reals exactly. The
// library's own writer does not promise the shortest form, so every document is written here, in
// one layout: two-space indents, one member or element a line, "[]" and "{}" when empty, and a
// final line feed. TJsonWriter writes a document as the caller walks its data.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "portfolio/Real6.h"

using TJson = nlohmann::ordered_json;

// The shortest decimal of value that reads back as value; -0 keeps its sign as "-0.0".
std::string ExactNumber(double value);

inline std::string ExactNumber(Real6 value) { return ExactNumber(double(Extended(value))); }

// Writes one document to out while its values are given: Key before each member of an object,
// End closes the innermost object or array. The text is collected and written in large pieces;
// the last of it when the outermost value is complete.
class TJsonWriter {
public:
    explicit TJsonWriter(std::ostream& out) : out_(out) {}
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    void BeginObject() { Open('{'); }
    void BeginArray() { Open('['); }
    void End();
    void Key(std::string_view key);

    void Number(double value);
    void Number(Real6 value) { Number(double(Extended(value))); }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Boolean(bool value);
    void Null();
    void String(std::string_view text);
    // A member of the object being written: its key and its value.
    void Number(std::string_view key, double value) {
        Key(key);
        Number(value);
    }
    void Number(std::string_view key, Real6 value) {
        Key(key);
        Number(value);
    }
    void Integer(std::string_view key, std::int64_t value) {
        Key(key);
        Integer(value);
    }
    void Boolean(std::string_view key, bool value) {
        Key(key);
        Boolean(value);
    }
    void String(std::string_view key, std::string_view text) {
        Key(key);
        String(text);
    }
    // Texts as an array of strings.
    void Strings(const std::vector<std::string>& texts);

private:
    struct TLevel {
        char Closing;
        bool Empty;
    };

    void Open(char opening);
    void BeforeValue();
    void Quoted(std::string_view text);
    void Indent(std::size_t depth);
    void Flush();
    void ValueDone();

    std::ostream& out_;
    std::string text_;
    std::vector<TLevel> levels_;
    bool afterKey_ = false;
};
