// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8, the program's text encoding in memory.
#include <cstddef>
#include <string>
#include <string_view>

// One character of a UTF-8 text. A byte that does not start a well-formed sequence (overlong forms,
// surrogates and values above U+10FFFF included) is one invalid character of length 1.
struct TUtf8Char {
    char32_t CodePoint;
    std::size_t Length;
    bool Valid;
};

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// The character that starts at pos; pos must be inside the text.
TUtf8Char DecodeUtf8Char(std::string_view text, std::size_t pos);
void AppendUtf8(std::string& out, char32_t codePoint);
