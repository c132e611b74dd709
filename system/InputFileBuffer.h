// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An opened input file as the buffer of a std::istream, for the readers that take a stream: it is
// read a piece at a time as the reader asks, so memory holds one piece, not the file.
#include <cstdint>
#include <streambuf>
#include <vector>

#include "system/FileAccess.h"

class TInputFileBuffer : public std::streambuf {
public:
    explicit TInputFileBuffer(TInputFile& file) : file_(file) {}

    // After a read error (which ends the stream) the system's error number, else 0.
    int Error() const { return error_; }

protected:
    int_type underflow() override;

private:
    TInputFile& file_;
    std::vector<std::uint8_t> piece_;
    int error_ = 0;
};
