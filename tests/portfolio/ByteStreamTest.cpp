// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/ByteStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Real6(100) is 1.5625 * 2^6: the exponent byte comes first, 129 + 6 = 0x87, and the fraction
// 0.5625 * 128 = 0x48 ends up in the last byte. The text takes 1 + 5 bytes: its length 3, one byte
// per character, then two zeros.
TEST(ByteStream, WritesLittleEndianNumbersAndPaddedTexts) {
    Bytes buffer;
    TByteWriter writer(buffer);
    writer.WriteInt32(-2);
    writer.WriteDouble(1.0);
    writer.WriteReal6(Real6(100.0L));
    writer.WriteBoolean(true);
    writer.WriteShortText("\u00e9t\u00e9", 5);
    EXPECT_EQ(buffer, (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0,    0, 0, 0,    0,   0,    0xF0, 0x3F, 0x87,
                             0,    0,    0,    0,    0x48, 1, 3, 0xE9, 't', 0xE9, 0,    0}));
    EXPECT_THROW(writer.WriteShortText("\u2603", 5), ETextNotStorable);
}

// The fields carry no tags, so reads must follow the order and text capacity of the writes. Since
// -0.0 == 0.0, only the sign bit shows that the zero kept its sign.
TEST(ByteStream, ReadsWhatWasWritten) {
    Bytes buffer;
    TByteWriter writer(buffer);
    writer.WriteInt32(std::numeric_limits<std::int32_t>::min());
    writer.WriteDouble(-0.0);
    writer.WriteReal6(Real6(0.1L));
    writer.WriteShortText("Fund \u20ac", 30);
    TByteReader reader(buffer);
    EXPECT_EQ(reader.ReadInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(std::signbit(reader.ReadDouble()));
    EXPECT_EQ(reader.ReadReal6().Bytes(), Real6(0.1L).Bytes());
    EXPECT_EQ(reader.ReadShortText(30), "Fund \u20ac");
    EXPECT_TRUE(reader.Good());
}

TEST(ByteStream, ReaderStopsAtTheEndInsteadOfReadingPastIt) {
    const Bytes buffer{1, 2, 3, 4, 5};
    // The reader sees three of the five bytes, so a read past its end would pick up the 4 and not
    // go unnoticed.
    TByteReader reader(std::span<const std::uint8_t>(buffer).first(3));
    EXPECT_EQ(reader.ReadByte(), 1);
    EXPECT_EQ(reader.ReadInt32(), 0); // only two bytes left: nothing is taken
    EXPECT_TRUE(reader.Incomplete());
    EXPECT_EQ(reader.ReadByte(), 0); // and nothing after a failure
    EXPECT_FALSE(reader.Good());
}

// The capacity does not count the length byte. A length of 4 breaks a capacity of 3 even though
// all four bytes are present, hence invalid and not incomplete; with capacity 4 the same bytes are
// a full text ending in a tab.
TEST(ByteStream, LengthByteAboveTheCapacityIsInvalid) {
    const Bytes field{4, 'a', 'b', 'c', 9};
    TByteReader reader(field);
    EXPECT_EQ(reader.ReadShortText(3), "");
    EXPECT_TRUE(reader.Invalid());
    EXPECT_FALSE(reader.Incomplete());

    TByteReader fits(field);
    EXPECT_EQ(fits.ReadShortText(4), "abc\t");
    EXPECT_TRUE(fits.Good());
}

} // namespace
