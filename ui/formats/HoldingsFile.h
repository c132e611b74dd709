// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A broker's file of holdings, read by what it holds: an OFX or QFX statement (OfxStatement.h) or a
// table of positions (PositionsCsv.h), whatever its name ends in.
#include <stdexcept>
#include <string>

#include "logic/HoldingsStatement.h"

// Why the file cannot be read, its path first: "PATH: it is a statement of a credit card, not of
// an investment account", "PATH, line 4, column value: '12x' is not a number".
class EHoldingsFileError : public std::runtime_error {
public:
    explicit EHoldingsFileError(const std::string& message, bool unreadable = false)
        : std::runtime_error(message), unreadable_(unreadable) {}
    // The file is missing, not a file, or a read of it failed, rather than holding what it should not.
    bool Unreadable() const { return unreadable_; }

private:
    bool unreadable_;
};

// A real statement is a few hundred kilobytes; a larger file is refused unread, so that a wrong
// file (a disk image, a video) neither fills the memory nor keeps the program busy.
inline constexpr std::size_t LargestHoldingsFile = std::size_t(8) << 20;

// The positions of the file at path. Anything there but a regular file is refused unread (a named
// pipe would block). Throws EHoldingsFileError.
THoldingsStatement ReadHoldingsFile(const std::string& path);
