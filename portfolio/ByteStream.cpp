// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/ByteStream.h"

#include <algorithm>
#include <bit>

#include "portfolio/TextCodec.h"

namespace {

// Turns values into bytes and back, least significant byte first whatever the machine's own order.
// The writer appends to a buffer that it does not own. The reader takes its fields through
// ReadBytes, which alone moves the position and marks the stream incomplete. After a failure
// ReadBytes hands out empty spans, which the other readers turn into zeros or empty texts, so a
// record can be read to its end and checked once.
template <typename Unsigned>
void PutLittleEndian(std::vector<std::uint8_t>& buffer, Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        buffer.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// An empty span gives 0, and the bytes 0x34, 0x12 give 0x1234. The span must not be longer than
// Unsigned, or the shift would exceed its width.
template <typename Unsigned>
Unsigned GetLittleEndian(std::span<const std::uint8_t> bytes) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        value |= static_cast<Unsigned>(bytes[i]) << (8 * i);
    }
    return value;
}

} // namespace

void TByteWriter::WriteUInt16(std::uint16_t value) { PutLittleEndian(buffer_, value); }

void TByteWriter::WriteUInt32(std::uint32_t value) { PutLittleEndian(buffer_, value); }

void TByteWriter::WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }

void TByteWriter::WriteDouble(double value) { PutLittleEndian(buffer_, std::bit_cast<std::uint64_t>(value)); }

void TByteWriter::WriteReal6(Real6 value) {
    Real6Bytes bytes = value.Bytes();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void TByteWriter::WriteShortText(std::string_view utf8, std::size_t capacity) {
    std::optional<std::string> encoded = EncodeWindows1252(utf8);
    // Checked before anything is appended, so a text that cannot be stored leaves the buffer as it
    // was.
    if (!encoded) {
        throw ETextNotStorable(std::string(utf8));
    }
    // The cut counts encoded bytes, one a character, so it cannot split a character. The capacity
    // must stay below 256 for the length to fit its byte.
    std::size_t length = std::min(encoded->size(), capacity);
    WriteByte(static_cast<std::uint8_t>(length));
    buffer_.insert(buffer_.end(), encoded->begin(), encoded->begin() + std::ptrdiff_t(length));
    buffer_.insert(buffer_.end(), capacity - length, 0);
}

std::span<const std::uint8_t> TByteReader::ReadBytes(std::size_t n) {
    if (!Good()) {
        return {};
    }
    // The position never passes the end, so this difference cannot wrap, as position_ + n could
    // for a huge n.
    if (bytes_.size() - position_ < n) {
        incomplete_ = true;
        return {};
    }
    std::span<const std::uint8_t> field = bytes_.subspan(position_, n);
    position_ += n;
    return field;
}

std::uint8_t TByteReader::ReadByte() {
    std::span<const std::uint8_t> field = ReadBytes(1);
    return field.empty() ? 0 : field[0];
}

std::uint16_t TByteReader::ReadUInt16() { return GetLittleEndian<std::uint16_t>(ReadBytes(2)); }

std::uint32_t TByteReader::ReadUInt32() { return GetLittleEndian<std::uint32_t>(ReadBytes(4)); }

std::int32_t TByteReader::ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }

double TByteReader::ReadDouble() { return std::bit_cast<double>(GetLittleEndian<std::uint64_t>(ReadBytes(8))); }

Real6 TByteReader::ReadReal6() {
    std::span<const std::uint8_t> field = ReadBytes(6);
    Real6Bytes bytes{};
    std::copy(field.begin(), field.end(), bytes.begin());
    return Real6::FromBytes(bytes);
}

std::string TByteReader::ReadShortText(std::size_t capacity) {
    // The whole field is taken whatever its length byte says, so the next read starts at the next
    // field.
    std::span<const std::uint8_t> field = ReadBytes(capacity + 1);
    if (field.empty()) {
        return {};
    }
    std::size_t length = field[0];
    if (length > capacity) {
        MarkInvalid();
        return {};
    }
    auto characters = field.subspan(1, length);
    return DecodeWindows1252(std::string_view(reinterpret_cast<const char*>(characters.data()), characters.size()));
}
