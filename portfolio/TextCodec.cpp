// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/TextCodec.h"

#include <array>

#include "portfolio/Utf8.h"

namespace {

// The characters of the bytes 0x80 to 0x9F; the undefined bytes keep their own code points.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char32_t CharacterOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return HighControls[byte - 0x80];
    }
    return byte; // ASCII and Latin-1 share their code points with Windows-1252
}

std::optional<unsigned char> ByteOfCharacter(char32_t c) {
    // U+0080 to U+009F are left to the table search: U+0081 is found there and gives 0x81, while
    // U+0080 is in no entry and so has no byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    std::string bytes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        TUtf8Char c = DecodeUtf8Char(utf8, pos);
        std::optional<unsigned char> byte = c.Valid ? ByteOfCharacter(c.CodePoint) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*byte));
        pos += c.Length;
    }
    return bytes;
}

std::string DecodeWindows1252(std::string_view bytes) {
    std::string utf8;
    // Only a lower bound: byte 0x80 becomes U+20AC, three bytes in UTF-8.
    utf8.reserve(bytes.size());
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            utf8.push_back(byte); // ASCII, the same in UTF-8: most names are nothing else
        } else {
            AppendUtf8(utf8, CharacterOfByte(static_cast<unsigned char>(byte)));
        }
    }
    return utf8;
}

bool IsStorableText(std::string_view utf8) { return EncodeWindows1252(utf8).has_value(); }
