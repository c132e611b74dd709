// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/InputFileBuffer.h"

#include <cerrno>

// Refills the stream with the next piece, overwriting the previous one; end of file and a read
// error both end the stream, and a kept error stops later reads.
TInputFileBuffer::int_type TInputFileBuffer::underflow() {
    constexpr std::uint64_t Piece = 64 * 1024;
    piece_.clear();
    if (error_ != 0 || !file_.ReadMore(piece_, Piece)) {
        error_ = error_ != 0 ? error_ : errno;
        return traits_type::eof();
    }
    if (piece_.empty()) {
        return traits_type::eof();
    }
    char* start = reinterpret_cast<char*>(piece_.data());
    setg(start, start, start + piece_.size());
    return traits_type::to_int_type(*start);
}
