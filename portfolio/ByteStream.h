// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The byte streams that the records write themselves to and read themselves from: little-endian
// numbers, one-byte booleans, six-byte reals and short texts of fixed capacity.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "portfolio/Real6.h"
#include "portfolio/ShortText.h"

// A text holds a character that the file's single-byte character set cannot store.
class ETextNotStorable : public std::runtime_error {
public:
    explicit ETextNotStorable(const std::string& text)
        : std::runtime_error("Text cannot be stored in a portfolio file: " + text), Text(text) {}
    std::string Text;
};

// Appends to a byte buffer.
class TByteWriter {
public:
    explicit TByteWriter(std::vector<std::uint8_t>& buffer) : buffer_(buffer) {}

    void WriteByte(std::uint8_t value) { buffer_.push_back(value); }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteBytes(std::span<const std::uint8_t> bytes) { buffer_.insert(buffer_.end(), bytes.begin(), bytes.end()); }
    void WriteUInt16(std::uint16_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteInt32(std::int32_t value);
    void WriteDouble(double value);
    void WriteReal6(Real6 value);
    // The length byte, the characters in Windows-1252 and zero bytes up to the capacity; throws
    // ETextNotStorable for a character the file cannot hold.
    void WriteShortText(std::string_view utf8, std::size_t capacity);
    template <std::size_t N>
    void WriteShortText(const TShortText<N>& text) {
        WriteShortText(text.str(), N);
    }

private:
    std::vector<std::uint8_t>& buffer_;
};

// Reads from a byte span and never past its end: a read that does not fit marks the stream
// incomplete and returns zeros, and so does every read after a failure. A field whose content
// makes no sense marks the stream invalid. Callers check Good() when a record is done.
class TByteReader {
public:
    explicit TByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t ReadByte();
    bool ReadBoolean() { return ReadByte() != 0; } // any non-zero byte is true
    std::uint16_t ReadUInt16();
    std::uint32_t ReadUInt32();
    std::int32_t ReadInt32();
    double ReadDouble();
    Real6 ReadReal6();
    // A field of capacity + 1 bytes; its characters decoded to UTF-8. A length byte above the
    // capacity marks the stream invalid.
    std::string ReadShortText(std::size_t capacity);
    template <std::size_t N>
    void ReadShortText(TShortText<N>& text) {
        text = ReadShortText(N);
    }
    // The next n bytes as they are, or an empty span when fewer are left.
    std::span<const std::uint8_t> ReadBytes(std::size_t n);

    // The bytes not yet read.
    std::size_t Remaining() const { return bytes_.size() - position_; }

    void MarkInvalid() { invalid_ = true; }
    bool Incomplete() const { return incomplete_; }
    bool Invalid() const { return invalid_; }
    bool Good() const { return !incomplete_ && !invalid_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool incomplete_ = false;
    bool invalid_ = false;
};
