// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ExactJson.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// The text collected before it goes to the stream: a few pages.
constexpr std::size_t FlushSize = 1 << 16;

// True when the library writes text between quotes as it stands: printable ASCII without the two
// characters it escapes.
bool NeedsNoEscape(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

template <typename Whole>
void AppendWhole(std::string& text, Whole value) {
    std::array<char, 24> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), end);
}

} // namespace

std::string ExactNumber(double value) {
    if (!std::isfinite(value)) {
        return "null"; // JSON has no infinities
    }
    if (value == 0.0 && std::signbit(value)) {
        return "-0.0"; // "-0" would read back as the integer 0
    }
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : "null";
}

void TJsonWriter::Open(char opening) {
    BeforeValue();
    text_ += opening;
    levels_.push_back({opening == '{' ? '}' : ']', true});
}

void TJsonWriter::End() {
    const TLevel level = levels_.back();
    levels_.pop_back();
    if (!level.Empty) {
        text_ += '\n';
        Indent(levels_.size());
    }
    text_ += level.Closing;
    ValueDone();
}

void TJsonWriter::Key(std::string_view key) {
    BeforeValue();
    Quoted(key);
    text_ += ": ";
    afterKey_ = true;
}

void TJsonWriter::Number(double value) {
    BeforeValue();
    text_ += ExactNumber(value);
    ValueDone();
}

void TJsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    AppendWhole(text_, value);
    ValueDone();
}

void TJsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    AppendWhole(text_, value);
    ValueDone();
}

void TJsonWriter::Boolean(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    ValueDone();
}

void TJsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    ValueDone();
}

void TJsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
    ValueDone();
}

void TJsonWriter::Strings(const std::vector<std::string>& texts) {
    BeginArray();
    for (const std::string& text : texts) {
        String(text);
    }
    End();
}

// A member's value follows its key on the same line; anything else inside a container starts a
// line of its own.
void TJsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) {
        return;
    }
    TLevel& level = levels_.back();
    text_ += level.Empty ? "\n" : ",\n";
    level.Empty = false;
    Indent(levels_.size());
}

void TJsonWriter::Quoted(std::string_view text) {
    if (NeedsNoEscape(text)) {
        text_ += '"';
        text_ += text;
        text_ += '"';
    } else {
        // The library's escapes, and its error for text that is not UTF-8.
        text_ += TJson(std::string(text)).dump();
    }
}

void TJsonWriter::Indent(std::size_t depth) { text_.append(depth * 2, ' '); }

void TJsonWriter::ValueDone() {
    if (levels_.empty()) {
        text_ += '\n';
        Flush();
    } else if (text_.size() >= FlushSize) {
        Flush();
    }
}

void TJsonWriter::Flush() {
    out_.write(text_.data(), std::streamsize(text_.size()));
    text_.clear();
}
