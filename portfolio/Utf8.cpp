// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/Utf8.h"

namespace {

// Converts between UTF-8 bytes and code points one character at a time, keeping no state between
// calls. Decoding takes the sequence length from the lead byte, gathers six bits from each
// continuation byte and checks the finished value last. Every failure gives the same invalid
// result of length 1, so a caller that advances by the length always moves on.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The lead bytes of the sequences of two, three and four bytes.
struct TLeadByte {
    unsigned char mask, pattern;
    std::size_t length;
    char32_t smallest; // below it the sequence would be an overlong form
};

constexpr TLeadByte LeadBytes[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

} // namespace

TUtf8Char DecodeUtf8Char(std::string_view text, std::size_t pos) {
    const TUtf8Char invalid{ReplacementCharacter, 1, false};
    auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    const TLeadByte* kind = nullptr;
    for (const TLeadByte& candidate : LeadBytes) {
        if ((lead & candidate.mask) == candidate.pattern) {
            kind = &candidate;
        }
    }
    // A stray continuation byte (0x80 to 0xBF) or a byte from 0xF8 up matches no pattern.
    if (kind == nullptr) {
        return invalid;
    }
    const std::size_t length = kind->length;
    // Keeps the lead's payload bits: 0xE2 leaves 2, which 0x82 and 0xAC extend to 0x82 and then
    // 0x20AC.
    char32_t codePoint = lead & static_cast<unsigned char>(~kind->mask);
    if (text.size() - pos < length) {
        return invalid;
    }
    for (std::size_t i = 1; i < length; ++i) {
        auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            return invalid;
        }
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // 0xC0 0x80 gathers to 0, below the smallest two-byte value 0x80, and is refused here.
    if (codePoint < kind->smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return invalid;
    }
    return {codePoint, length, true};
}

// Does not check the code point: surrogates and values above 0x10FFFF are the caller's to keep
// out.
void AppendUtf8(std::string& out, char32_t codePoint) {
    auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | codePoint >> 6);
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | codePoint >> 12);
        put(0x80 | (codePoint >> 6 & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | codePoint >> 18);
        put(0x80 | (codePoint >> 12 & 0x3F));
        put(0x80 | (codePoint >> 6 & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}
