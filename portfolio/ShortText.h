// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short text of fixed capacity, as the portfolio file holds it: at most N characters, each one
// byte of the file's single-byte character set. In memory the text is UTF-8; a longer text is cut
// to its first N characters when stored, never in the middle of a character.
#include <cstddef>
#include <string>
#include <string_view>

// The first n characters (not bytes) of a UTF-8 text.
std::string CutToCharacters(std::string_view utf8, std::size_t n);

template <std::size_t N>
class TShortText {
public:
    static constexpr std::size_t Capacity = N;

    TShortText() = default;
    TShortText(std::string_view utf8) : text_(CutToCharacters(utf8, N)) {}      // NOLINT: storing cuts
    TShortText(const char* utf8) : TShortText(std::string_view(utf8)) {}        // NOLINT
    TShortText(const std::string& utf8) : TShortText(std::string_view(utf8)) {} // NOLINT

    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; } // NOLINT
    bool empty() const { return text_.empty(); }

    friend bool operator==(const TShortText& a, const TShortText& b) { return a.text_ == b.text_; }
    friend bool operator==(const TShortText& a, std::string_view b) { return a.text_ == b; }
    // Exact matches for literals and strings, which would otherwise convert both ways.
    friend bool operator==(const TShortText& a, const char* b) { return a.text_ == b; }
    friend bool operator==(const TShortText& a, const std::string& b) { return a.text_ == b; }

private:
    std::string text_;
};
