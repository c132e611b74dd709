// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/HoldingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "formats/OfxStatement.h"
#include "formats/PositionsCsv.h"

namespace {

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

class TOpenFile {
public:
    explicit TOpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~TOpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// The file's bytes, at most one more than the largest file taken (a /proc file says it is empty).
std::string BytesOf(const std::string& path) {
    const TOpenFile file(path);
    if (file.Fd() < 0) {
        CannotRead(path, errno);
    }
    struct stat info {};
    if (::fstat(file.Fd(), &info) != 0) {
        CannotRead(path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        CannotRead(path, "it is not a file");
    }
    if (std::size_t(info.st_size) > LargestHoldingsFile) {
        Refuse(path, TooLarge());
    }
    std::string bytes;
    char buffer[1 << 16];
    while (bytes.size() <= LargestHoldingsFile) {
        const ssize_t n = ::read(file.Fd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            CannotRead(path, errno);
        }
        if (n == 0) {
            return bytes;
        }
        bytes.append(buffer, std::size_t(n));
    }
    Refuse(path, TooLarge());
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
