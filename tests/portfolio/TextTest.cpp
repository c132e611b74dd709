// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "portfolio/ShortText.h"
#include "portfolio/TextCodec.h"

namespace {

// Checks cutting UTF-8 text to a number of characters and converting it to and from Windows-1252.
// The conversion tests go both ways: bytes are decoded and encoded again, and text that has no
// byte form must be refused by the encoder and by IsStorableText alike. The tests share no state,
// so they can run in any order.
TEST(ShortText, CutsToCharactersNeverInsideOne) {
    // "é" and "€" take two and three bytes in UTF-8 and one character each.
    EXPECT_EQ(CutToCharacters("Caf\u00e9 cr\u00e8me", 4), "Caf\u00e9");
    EXPECT_EQ(CutToCharacters("\u20ac\u20ac\u20ac", 2), "\u20ac\u20ac");
    EXPECT_EQ(CutToCharacters("short", 30), "short");
    EXPECT_EQ(CutToCharacters("short", 5), "short");
    EXPECT_EQ(CutToCharacters("shorter", 5), "short");
    // 31 characters in 33 bytes: the limit of 30 counts characters, so one two-byte "é" stays and
    // 31 bytes remain.
    TShortText<30> name = std::string(29, 'x') + "\u00e9\u00e9";
    EXPECT_EQ(name, std::string(29, 'x') + "\u00e9");
}

TEST(ShortText, StoresMalformedBytesAsReplacementCharacters) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xff escape.
    EXPECT_EQ(CutToCharacters("a\xff"
                              "b",
                              30),
              "a\uFFFD"
              "b");
    EXPECT_EQ(CutToCharacters("\xe2\x82", 30), "\uFFFD\uFFFD"); // a cut-off sequence
    EXPECT_EQ(CutToCharacters("\xc0\xaf", 30), "\uFFFD\uFFFD"); // an overlong "/"
    EXPECT_EQ(CutToCharacters("\xed\xa0\x80", 1), "\uFFFD");    // a surrogate
}

TEST(Windows1252, EveryByteDecodesAndEncodesBackToItself) {
    for (int byte = 0; byte < 256; ++byte) {
        // Built by length, so that byte 0 gives a string of one byte, not an empty one.
        std::string one(1, char(byte));
        std::string text = DecodeWindows1252(one);
        EXPECT_EQ(CutToCharacters(text, 30), text) << byte; // well-formed, one character
        EXPECT_EQ(EncodeWindows1252(text), one) << byte;
    }
}

TEST(Windows1252, MapsTheCodePagesOwnCharacters) {
    EXPECT_EQ(DecodeWindows1252("\x80\x93\x94\xe9\x9f"), "\u20ac\u201c\u201d\u00e9\u0178");
    EXPECT_EQ(DecodeWindows1252("\x81\x8d\x8f\x90\x9d"), "\u0081\u008d\u008f\u0090\u009d");
    EXPECT_EQ(EncodeWindows1252("Fonds \u00e0 \u20ac"), "Fonds \xe0 \x80");
}

TEST(Windows1252, RefusesWhatTheFileCannotHold) {
    // One character without a byte is enough to refuse the whole text. U+0080 is refused because
    // byte 0x80 stands for the euro sign.
    for (const char* text : {"\u0141\u00f3d\u017a", "\u65e5\u672c", "\U0001F600", "\u0080", "\uFFFD", "a\xff"}) {
        EXPECT_FALSE(EncodeWindows1252(text).has_value()) << text;
        EXPECT_FALSE(IsStorableText(text)) << text;
    }
    EXPECT_TRUE(IsStorableText("Vanguard 500 \u00c9quit\u00e9 \u2013 \u201cA\u201d"));
    EXPECT_TRUE(IsStorableText(""));
}

} // namespace
