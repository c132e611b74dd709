// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/HoldingsFile.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include "formats/OfxStatement.h"
#include "formats/PositionsCsv.h"
#include "system/FileAccess.h"

namespace {

// Loads a file of holdings into memory and chooses the parser by its content. ReadHoldingsFile
// gets the bytes from BytesOf, then passes them to the OFX reader or, failing that, to the reader
// of position tables. Each fault leaves as EHoldingsFileError with the path in front: CannotRead
// marks it as unreadable, while Refuse does not.
[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
    throw EHoldingsFileError(path + ": " + problem);
}

[[noreturn]] void CannotRead(const std::string& path, const std::string& why) {
    throw EHoldingsFileError(path + ": cannot be read: " + why, true);
}

[[noreturn]] void CannotRead(const std::string& path, int error) { CannotRead(path, std::strerror(error)); }

std::string TooLarge() {
    return "it is larger than any statement or table of positions (at most " +
           std::to_string(LargestHoldingsFile >> 20) + " MB)";
}

// The file's bytes, at most one more than the largest file taken (a /proc file says it is empty).
// Opened as the portfolio reader opens files: without waiting, and only a regular file.
std::string BytesOf(const std::string& path) {
    TInputFile file;
    // The cases without a break do not run on into the next, since CannotRead never returns.
    switch (file.Open(path)) {
    case TInputFile::TOpenResult::Opened:
        break;
    case TInputFile::TOpenResult::Missing:
        CannotRead(path, file.Problem().empty() ? "it is not a file" : file.Problem());
    case TInputFile::TOpenResult::NotAFile:
        CannotRead(path, "it is not a file");
    case TInputFile::TOpenResult::Unreadable:
        CannotRead(path, file.Problem());
    }
    // Refuses by the reported size before anything is read. That size may be too small, so the
    // read below is limited as well.
    if (file.Size() > LargestHoldingsFile) {
        Refuse(path, TooLarge());
    }
    std::vector<std::uint8_t> bytes;
    // Asks for one byte over the limit, 8388609, so that a file of exactly 8 MB passes and a
    // longer one shows itself by the extra byte.
    if (!file.ReadMore(bytes, LargestHoldingsFile + 1)) {
        CannotRead(path, errno);
    }
    if (bytes.size() > LargestHoldingsFile) {
        Refuse(path, TooLarge());
    }
    return {bytes.begin(), bytes.end()};
}

} // namespace

THoldingsStatement ReadHoldingsFile(const std::string& path) {
    const std::string bytes = BytesOf(path);
    if (LooksLikeOfx(bytes)) {
        try {
            return ReadOfxStatement(bytes);
        } catch (const EOfxStatementError& error) {
            Refuse(path, error.what());
        }
    }
    std::istringstream table(bytes);
    try {
        return ReadPositionsCsv(table);
    } catch (const ECsvTableError& error) {
        throw EHoldingsFileError(path + ", " + error.what());
    }
}
