// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileAccess.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const std::string& what, const std::string& path) {
    const int error = errno;
    return what + " " + path + ": " + std::strerror(error);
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

// Appends up to n bytes of fd to buffer, fewer at the end; memory grows with what is read, not
// with n. The number of bytes read, or -1 on a read error (errno set).
long long ReadUpTo(int fd, std::vector<std::uint8_t>& buffer, std::uint64_t n) {
    constexpr std::uint64_t Chunk = 64 * 1024;
    long long total = 0;
    while (n > 0) {
        std::size_t start = buffer.size();
        std::size_t wanted = std::size_t(std::min(n, Chunk));
        buffer.resize(start + wanted);
        ssize_t got = ::read(fd, buffer.data() + start, wanted);
        if (got < 0 && errno == EINTR) {
            buffer.resize(start);
            continue;
        }
        buffer.resize(start + std::size_t(std::max<ssize_t>(got, 0)));
        if (got <= 0) {
            return got == 0 ? total : -1;
        }
        n -= std::uint64_t(got);
        total += got;
    }
    return total;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the kernel would follow the link, of owner linkOwner, in folder: not in a folder that
// is sticky and writable by all (as /tmp), unless the link is the follower's own or the folder's
// owner's. Another user's link there could send a save onto any file.
bool MayFollowLink(const std::string& folder, uid_t linkOwner) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return false;
    }
    const bool shared = (info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0;
    return !shared || linkOwner == ::geteuid() || linkOwner == info.st_uid;
}

// The file a save writes: where the chain of symbolic links at path ends, also when it ends at
// nothing. Relative link texts count from the link's folder. False, with path at the link, where
// a link may not be followed.
bool ResolveTarget(std::string& path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            break;
        }
        if (!MayFollowLink(FolderOf(path), info.st_uid)) {
            return false;
        }
        std::string link(std::size_t(info.st_size) + 1, '\0');
        ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || std::size_t(length) == link.size()) {
            break;
        }
        link.resize(std::size_t(length));
        if (!link.starts_with('/')) {
            link.insert(0, FolderOf(path) + "/");
        }
        path = std::move(link);
    }
    return true;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return S_ISSOCK(mode) ? "a socket" : "a special file";
}

// The named temporary file of the save in progress, for the signal handler; null when there is none.
std::atomic<const char*> pendingTemporary{nullptr};

void RemovePendingTemporary(int signal) {
    if (const char* path = pendingTemporary.load()) {
        ::unlink(path);
    }
    ::raise(signal); // the handler was reset on entry: the signal now does what it would have done
}

// Gives the unnamed file fd the name; it works for every user, where AT_EMPTY_PATH needs a privilege.
bool LinkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A random number for a temporary name, which another user cannot take in advance.
std::uint64_t RandomPart() {
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        static std::atomic<std::uint64_t> fallback{0};
        random = std::uint64_t(::clock()) * 0x9E3779B97F4A7C15ULL + fallback++;
    }
    return random;
}

std::string Hexadecimal(std::uint64_t value) {
    char digits[16];
    auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value, 16);
    return std::string(std::begin(digits), end);
}

// The name a temporary file beside target goes by while it exists: target.PID.RANDOM.tmp (RANDOM
// in hexadecimal), published to the signal handler from just before it is taken until it is gone
// or has become target.
class TTemporaryName {
public:
    explicit TTemporaryName(const std::string& target) : stem_(target + "." + std::to_string(::getpid()) + ".") {}
    TTemporaryName(const TTemporaryName&) = delete;
    TTemporaryName& operator=(const TTemporaryName&) = delete;
    ~TTemporaryName() {
        if (taken_) {
            ::unlink(path_.c_str());
        }
        pendingTemporary.store(nullptr);
    }

    const std::string& Path() const { return path_; }

    // Creates an empty file under a free name; its descriptor, or -1.
    int Create() {
        int fd = -1;
        Take([&] {
            fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd >= 0;
        });
        return fd;
    }
    // Gives the unnamed file fd a free name.
    bool Link(int fd) {
        return Take([&] { return LinkUnnamed(fd, path_); });
    }
    // The name now belongs to the file it was renamed to.
    void Release() {
        taken_ = false;
        pendingTemporary.store(nullptr);
    }
    // False, with errno set, when the file stays.
    bool Remove() {
        if (::unlink(path_.c_str()) != 0) {
            return false;
        }
        Release();
        return true;
    }

private:
    // A name in use (one a killed process of the same number left) is passed over.
    template <class Make>
    bool Take(Make make) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            pendingTemporary.store(nullptr);
            path_ = stem_ + Hexadecimal(RandomPart()) + ".tmp";
            pendingTemporary.store(path_.c_str());
            if (make()) {
                taken_ = true;
                return true;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        pendingTemporary.store(nullptr);
        return false;
    }

    std::string stem_;
    std::string path_;
    bool taken_ = false;
};

// The number of the process that made name as a temporary file beside target, or 0.
pid_t TemporaryOwner(const std::string& name, const std::string& targetName) {
    const std::string_view suffix = ".tmp";
    if (name.size() <= targetName.size() + 1 + suffix.size() || !name.starts_with(targetName + ".") ||
        !name.ends_with(suffix)) {
        return 0;
    }
    const char* end = name.data() + name.size() - suffix.size();
    pid_t pid = 0;
    std::uint64_t random = 0;
    auto [afterPid, pidError] = std::from_chars(name.data() + targetName.size() + 1, end, pid);
    if (pidError != std::errc() || afterPid == end || *afterPid != '.') {
        return 0;
    }
    auto [afterRandom, randomError] = std::from_chars(afterPid + 1, end, random, 16);
    return randomError == std::errc() && afterRandom == end ? pid : 0;
}

// Removes the temporary files beside target that saves of ended processes left (a kill between
// naming the new file and renaming it leaves one): only regular files of this user, as in a
// folder that others may write to a name of that form could be anyone's file or link.
void RemoveLeftTemporaries(const std::string& folder, const std::string& target) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    const std::string targetName = target.substr(target.rfind('/') + 1);
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t owner = TemporaryOwner(entry->d_name, targetName);
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

// Where the saver may not write the file at target (its own read-only file, or another user's
// that it may not write in a folder it may write to), the failure text, else empty. A file that
// no one may write is read-only for root too, as an editor keeps it.
std::string ReadOnlyRefusal(const std::string& path, const std::string& target, const struct stat& old) {
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0) {
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) {
            return {};
        }
        if (errno != EACCES && errno != EPERM) {
            return SystemError("Cannot replace", path);
        }
    }
    return "Cannot replace " + path + ": it is read-only";
}

// An unnamed file in folder that a save can name later, or -1 with errno set. Naming it goes
// through /proc, so without /proc there is none.
int CreateUnnamed(const std::string& folder) {
    if (::access("/proc/self/fd", F_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// What open with O_TMPFILE says where the file system or the kernel has no unnamed files.
bool UnnamedUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives the new file the old one's owner and group (where this process may: only root gives a
// file away) and then its permissions, which a change of owner could have cut.
bool KeepOwnerAndPermissions(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM || (::fchown(fd, uid_t(-1), old.st_gid) != 0 && errno != EPERM)) {
            return false;
        }
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes the new file and flushes it to the disk; the failure text, or empty.
std::string Fill(int fd, const struct stat* old, const std::string& target, std::span<const std::uint8_t> bytes) {
    if (old != nullptr && !KeepOwnerAndPermissions(fd, *old)) {
        return SystemError("Cannot keep the owner and permissions of", target);
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        return SystemError("Cannot write", target);
    }
    return {};
}

TReplaceResult NotSaved(std::string message) { return {TReplaceOutcome::NotSaved, std::move(message)}; }

// Makes the new name of target durable: a crash before this may bring the old file back.
TReplaceResult SyncFolder(const std::string& folder, const std::string& target) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::fsync(fd) == 0) {
        ::close(fd);
        return {TReplaceOutcome::Replaced, {}};
    }
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    return {TReplaceOutcome::NotDurable, "The new " + target + " is in place but not safely on the disk: its folder " +
                                             folder + " could not be flushed (" + std::strerror(error) +
                                             "). After a system crash the old file may be back, or the new one lost."};
}

// WriteAll for a pipe: when its reader has gone, the write fails with EPIPE instead of ending the
// process by SIGPIPE.
bool WriteAllToPipe(int fd, std::span<const std::uint8_t> bytes) {
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const bool written = WriteAll(fd, bytes);
    const int error = errno;
    if (!written && error == EPIPE && !sigismember(&before, SIGPIPE)) {
        const timespec noWait{};
        ::sigtimedwait(&pipeSignal, nullptr, &noWait); // the signal the failed write raised
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return written;
}

// The descriptor of this process that path names (/dev/stdout, /dev/fd/N, /proc/self/fd/N), or -1.
// Such a path means that stream as it is open: at its offset, appending where it appends.
int DescriptorNamed(const std::string& path) {
    if (path == "/dev/stdout" || path == "/dev/stderr") {
        return path == "/dev/stdout" ? STDOUT_FILENO : STDERR_FILENO;
    }
    for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.starts_with(folder)) {
            int fd = -1;
            const char* end = path.data() + path.size();
            auto [after, error] = std::from_chars(path.data() + folder.size(), end, fd);
            return error == std::errc() && after == end && ::fcntl(fd, F_GETFD) != -1 ? fd : -1;
        }
    }
    return -1;
}

TReplaceResult Written(bool written, const std::string& path) {
    return written ? TReplaceResult{TReplaceOutcome::Replaced, {}} : NotSaved(SystemError("Cannot write", path));
}

// A named pipe or a device takes the bytes as they come.
TReplaceResult WriteInto(const std::string& path, std::span<const std::uint8_t> bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return NotSaved(SystemError("Cannot open", path));
    }
    const bool written = WriteAllToPipe(fd, bytes);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    errno = written ? errno : writeError;
    return Written(written && closed, path);
}

// Names the complete file fd as target, through a temporary name when target exists; the failure
// text, or empty.
std::string PutInPlace(int fd, bool unnamed, bool exists, TTemporaryName& temporary, const std::string& target) {
    if (unnamed && !exists) {
        if (LinkUnnamed(fd, target)) {
            return {};
        }
        if (errno != EEXIST) {
            return SystemError("Cannot create", target);
        }
        // a file came meanwhile: it is replaced as any other
    }
    if (unnamed && !temporary.Link(fd)) {
        return SystemError("Cannot create a file beside", target);
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) == 0) {
        temporary.Release();
        return {};
    }
    std::string failure = SystemError("Cannot replace", target);
    if (!temporary.Remove()) {
        failure += "; the new contents stay in " + temporary.Path() + ", which cannot be removed (" +
                   std::strerror(errno) + ")";
    }
    return failure;
}

} // namespace

TInputFile::~TInputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// The type is looked at before the file is opened, and again on what was opened: something else
// may have been put at the path in between.
TInputFile::TOpenResult TInputFile::Open(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return TOpenResult::Missing;
        }
        problem_ = std::strerror(errno);
        return TOpenResult::Unreadable;
    }
    if (S_ISDIR(info.st_mode)) {
        return TOpenResult::Missing;
    }
    if (!S_ISREG(info.st_mode)) {
        problem_ = KindOf(info.st_mode);
        return TOpenResult::NotAFile;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = std::strerror(errno);
        return TOpenResult::Unreadable;
    }
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = KindOf(info.st_mode);
        ::close(fd_);
        fd_ = -1;
        return TOpenResult::NotAFile;
    }
    size_ = std::uint64_t(info.st_size);
    return TOpenResult::Opened;
}

bool TInputFile::ReadMore(std::vector<std::uint8_t>& buffer, std::uint64_t n) { return ReadUpTo(fd_, buffer, n) >= 0; }

TStreamRead ReadWholeStream(int fd, std::uint64_t limit, std::vector<std::uint8_t>& buffer) {
    buffer.clear();
    const long long got = ReadUpTo(fd, buffer, limit + 1);
    if (got < 0) {
        return TStreamRead::Failed;
    }
    return std::uint64_t(got) > limit ? TStreamRead::TooLarge : TStreamRead::Whole;
}

TReplaceResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, TStreamTargets streams) {
    if (const int stream = DescriptorNamed(path); stream >= 0 && streams == TStreamTargets::WriteInto) {
        return Written(WriteAllToPipe(stream, bytes), path);
    }
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        if (streams == TStreamTargets::WriteInto && (S_ISFIFO(old.st_mode) || S_ISCHR(old.st_mode))) {
            return WriteInto(path, bytes);
        }
        return NotSaved("Cannot replace " + path + ": it is " + KindOf(old.st_mode) + ", not a file");
    }
    std::string target = path;
    if (!ResolveTarget(target)) {
        return NotSaved("Cannot replace " + path + ": the symbolic link " + target +
                        " belongs to another user in a folder that all users may write to");
    }
    if (exists) {
        if (std::string refusal = ReadOnlyRefusal(path, target, old); !refusal.empty()) {
            return NotSaved(refusal);
        }
    }
    const std::string folder = FolderOf(target);
    RemoveLeftTemporaries(folder, target);
    TTemporaryName temporary(target);
    int fd = CreateUnnamed(folder);
    const bool unnamed = fd >= 0;
    if (!unnamed && UnnamedUnsupported(errno)) {
        fd = temporary.Create();
    }
    if (fd < 0) {
        return NotSaved(SystemError("Cannot create a file beside", target));
    }
    std::string failure = Fill(fd, exists ? &old : nullptr, target, bytes);
    if (failure.empty()) {
        failure = PutInPlace(fd, unnamed, exists, temporary, target);
    }
    // Closed last: after the flush closing has nothing to report, and an unnamed file must stay open
    // until it has its name, which should stand as short a time as can be before it becomes target's.
    ::close(fd);
    return failure.empty() ? SyncFolder(folder, target) : NotSaved(failure);
}

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    TReplaceResult result = ReplaceFile(path, bytes);
    error = result.Message;
    return result.Outcome == TReplaceOutcome::Replaced;
}

void RemoveTemporaryFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemovePendingTemporary;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}
