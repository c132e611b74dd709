// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/ShortText.h"

#include <algorithm>

#include "portfolio/Utf8.h"

// Every short text in memory is well-formed UTF-8: a byte that starts no valid sequence is stored
// as U+FFFD, one character, so that a cut can never leave half a character and the windows show
// the same text that the records hold. U+FFFD cannot be written to a portfolio file, so such a
// name is refused on saving rather than changed silently.
std::string CutToCharacters(std::string_view utf8, std::size_t n) {
    // Plain ASCII that fits is kept whole, one character per byte: the usual case, and cheap.
    if (utf8.size() <= n &&
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(utf8);
    }
    std::string cut;
    std::size_t pos = 0;
    for (std::size_t count = 0; count < n && pos < utf8.size(); ++count) {
        TUtf8Char c = DecodeUtf8Char(utf8, pos);
        if (c.Valid) {
            cut.append(utf8.substr(pos, c.Length));
        } else {
            AppendUtf8(cut, ReplacementCharacter);
        }
        pos += c.Length;
    }
    return cut;
}
