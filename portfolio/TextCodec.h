// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-byte character set of the portfolio file: Windows-1252.
//
// Names are UTF-8 in memory and one byte per character in the file. Windows-1252 is the code page
// the files were written in on the program's home platform; it holds ASCII, the Latin-1 letters and
// a few typographic signs (euro, dashes, curly quotes). Decoding maps every byte: the five bytes
// that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control
// characters of the same number, so that any name read from a file is written back byte for byte.
// Encoding fails for a character the set cannot hold; the program refuses such a name (the fund
// editor when it is typed, the writer when a portfolio is saved) instead of storing another one.
#include <optional>
#include <string>
#include <string_view>

// The bytes of a UTF-8 text in Windows-1252, or nothing when a character has no byte (or the text
// is not well-formed UTF-8).
std::optional<std::string> EncodeWindows1252(std::string_view utf8);

// The UTF-8 text of Windows-1252 bytes; never fails.
std::string DecodeWindows1252(std::string_view bytes);

// Whether every character of the text can be stored in a portfolio file.
bool IsStorableText(std::string_view utf8);
