#include "portfolio/FileAccess.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written == 0 ? EIO : errno;
            return false;
        }
        bytes = bytes.subspan(std::size_t(written));
    }
    return true;
}

// The file a save writes: the target of a symbolic link, else the path itself.
std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string target = resolved;
            std::free(resolved);
            return target;
        }
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new, empty file beside path that no one else uses; -1 when none can be made.
int CreateTemporaryBeside(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    std::string stem = path + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(counter++) + ".tmp";
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Gives the new file the old one's permissions, writes it and flushes it to the disk; the failure
// text, or empty.
std::string FillAndClose(int fd, const std::string& target, std::span<const std::uint8_t> bytes) {
    std::string failure;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        failure = SystemError("Cannot keep the permissions of", target);
    } else if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        failure = SystemError("Cannot write", target);
    }
    if (::close(fd) != 0 && failure.empty()) {
        failure = SystemError("Cannot write", target);
    }
    return failure;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // makes the rename itself durable; the new file is complete either way
        ::close(fd);
    }
}

} // namespace

TInputFile::~TInputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

TInputFile::TOpenResult TInputFile::Open(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? TOpenResult::Missing : TOpenResult::Unreadable;
    }
    if (S_ISDIR(info.st_mode)) {
        return TOpenResult::Missing;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0 ? TOpenResult::Opened : TOpenResult::Unreadable;
}

bool TInputFile::ReadMore(std::vector<std::uint8_t>& buffer, std::uint64_t n) {
    constexpr std::uint64_t Chunk = 64 * 1024;
    while (n > 0) {
        std::size_t start = buffer.size();
        std::size_t wanted = std::size_t(std::min(n, Chunk));
        buffer.resize(start + wanted);
        ssize_t got = ::read(fd_, buffer.data() + start, wanted);
        if (got < 0 && errno == EINTR) {
            buffer.resize(start);
            continue;
        }
        buffer.resize(start + std::size_t(std::max<ssize_t>(got, 0)));
        if (got <= 0) {
            return got == 0;
        }
        n -= std::uint64_t(got);
    }
    return true;
}

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string target = ResolvedTarget(path);
    std::string temporary;
    int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) {
        error = SystemError("Cannot create a file beside", target);
        return false;
    }
    std::string failure = FillAndClose(fd, target, bytes);
    if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = SystemError("Cannot replace", target);
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        error = failure;
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}
