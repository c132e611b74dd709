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

#include "system/Descriptor.h"
#include "system/SavePath.h"

namespace {

std::string SystemError(const std::string& what, const std::string& path) {
    const int error = errno;
    return what + " " + path + ": " + std::strerror(error);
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

// A temporary file's name in its folder, for the signal handler.
struct TPendingName {
    int Folder = -1;
    const char* Name = nullptr;
};

// The named temporary file of the save in progress, for the signal handler; null when there is none.
std::atomic<const TPendingName*> pendingTemporary{nullptr};

void RemovePendingTemporary(int signal) {
    if (const TPendingName* pending = pendingTemporary.load()) {
        ::unlinkat(pending->Folder, pending->Name, 0);
    }
    ::raise(signal); // the handler was reset on entry: the signal now does what it would have done
}

// Gives the unnamed file fd the name in folder; it works for every user, where AT_EMPTY_PATH needs
// a privilege.
bool LinkUnnamed(int fd, const TDescriptor& folder, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), folder.Get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0;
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

// The name a temporary file beside target goes by while it exists: NAME.PID.RANDOM.tmp (RANDOM
// in hexadecimal), published to the signal handler from just before it is taken until it is gone
// or has become target.
class TTemporaryName {
public:
    explicit TTemporaryName(const TSavePath& target)
        : folder_(target.Folder),
          folderShown_(target.FolderShown),
          stem_(target.Name + "." + std::to_string(::getpid()) + ".") {
        pending_.Folder = folder_.Get();
    }
    TTemporaryName(const TTemporaryName&) = delete;
    TTemporaryName& operator=(const TTemporaryName&) = delete;
    ~TTemporaryName() {
        if (taken_) {
            ::unlinkat(folder_.Get(), name_.c_str(), 0);
        }
        pendingTemporary.store(nullptr);
    }

    const std::string& Name() const { return name_; }
    std::string Shown() const { return folderShown_ + (folderShown_.ends_with('/') ? "" : "/") + name_; }

    // Creates an empty file of mode under a free name; its descriptor, or -1.
    int Create(mode_t mode) {
        int fd = -1;
        Take([&] {
            fd = ::openat(folder_.Get(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            return fd >= 0;
        });
        return fd;
    }
    // Gives the unnamed file fd a free name.
    bool Link(int fd) {
        return Take([&] { return LinkUnnamed(fd, folder_, name_); });
    }
    // The name now belongs to the file it was renamed to.
    void Release() {
        taken_ = false;
        pendingTemporary.store(nullptr);
    }
    // False, with errno set, when the file stays.
    bool Remove() {
        if (::unlinkat(folder_.Get(), name_.c_str(), 0) != 0) {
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
            name_ = stem_ + Hexadecimal(RandomPart()) + ".tmp";
            pending_.Name = name_.c_str();
            pendingTemporary.store(&pending_);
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

    const TDescriptor& folder_;
    std::string folderShown_;
    std::string stem_;
    std::string name_;
    TPendingName pending_;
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
void RemoveLeftTemporaries(const TSavePath& target) {
    const int listing = ::openat(target.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (entries == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t owner = TemporaryOwner(entry->d_name, target.Name);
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

// Where the saver may not write the file that target found (its own read-only file, or another
// user's that it may not write in a folder it may write to), the failure text, else empty. A file
// that no one may write is read-only for root too, as an editor keeps it.
std::string ReadOnlyRefusal(const std::string& path, const TSavePath& target) {
    if ((target.Info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0) {
        if (::faccessat(target.Entry.Get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) {
            return {};
        }
        if (errno != EACCES && errno != EPERM) {
            return SystemError("Cannot replace", path);
        }
    }
    return "Cannot replace " + path + ": it is read-only";
}

// An unnamed file of mode in folder that a save can name later, or -1 with errno set. Naming it
// goes through /proc, so without /proc there is none.
int CreateUnnamed(const TDescriptor& folder, mode_t mode) {
    if (::access("/proc/self/fd", F_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// What open with O_TMPFILE says where the file system or the kernel has no unnamed files.
bool UnnamedUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives the new file the old one's owner and group (where this process may: only root gives a
// file away) and then its permissions, which a change of owner could have cut. The set-user-ID,
// set-group-ID and sticky bits stay behind: a file that a link or a swap passed off as the old one
// must not become a program that runs as its owner.
bool KeepOwnerAndPermissions(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM || (::fchown(fd, uid_t(-1), old.st_gid) != 0 && errno != EPERM)) {
            return false;
        }
    }
    return ::fchmod(fd, old.st_mode & 0777) == 0;
}

// Writes the new file, gives it the old one's owner and permissions (it was made private until
// then: a file that another user opens keeps what is written into it later) and flushes it to the
// disk; the failure text, or empty.
std::string Fill(int fd, const struct stat* old, const std::string& target, std::span<const std::uint8_t> bytes) {
    if (!WriteAll(fd, bytes)) {
        return SystemError("Cannot write", target);
    }
    if (old != nullptr && !KeepOwnerAndPermissions(fd, *old)) {
        return SystemError("Cannot keep the owner and permissions of", target);
    }
    if (::fsync(fd) != 0) {
        return SystemError("Cannot write", target);
    }
    return {};
}

TReplaceResult NotSaved(std::string message) { return {TReplaceOutcome::NotSaved, std::move(message)}; }

// Makes the new name of target durable: a crash before this may bring the old file back.
TReplaceResult SyncFolder(const TSavePath& target) {
    int fd = ::openat(target.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::fsync(fd) == 0) {
        ::close(fd);
        return {TReplaceOutcome::Replaced, {}};
    }
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    return {TReplaceOutcome::NotDurable, "The new " + target.Shown +
                                             " is in place but not safely on the disk: its folder " +
                                             target.FolderShown + " could not be flushed (" + std::strerror(error) +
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

// A named pipe or a device takes the bytes as they come: the one the path led to, opened by its
// name in its folder, which must still be what was found there.
TReplaceResult WriteInto(const std::string& path, const TSavePath& target, std::span<const std::uint8_t> bytes) {
    int fd = ::openat(target.Folder.Get(), target.Name.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return NotSaved(SystemError("Cannot open", path));
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != target.Info.st_dev || opened.st_ino != target.Info.st_ino) {
        ::close(fd);
        return NotSaved("Cannot write " + path + ": something else was put there while it was being opened");
    }
    const bool written = WriteAllToPipe(fd, bytes);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    errno = written ? errno : writeError;
    return Written(written && closed, path);
}

// Names the complete file fd as target, through a temporary name when target exists; the failure
// text, or empty.
std::string PutInPlace(int fd, bool unnamed, bool exists, TTemporaryName& temporary, const TSavePath& target) {
    if (unnamed && !exists) {
        if (LinkUnnamed(fd, target.Folder, target.Name)) {
            return {};
        }
        if (errno != EEXIST) {
            return SystemError("Cannot create", target.Shown);
        }
        // a file came meanwhile: it is replaced as any other
    }
    if (unnamed && !temporary.Link(fd)) {
        return SystemError("Cannot create a file beside", target.Shown);
    }
    if (::renameat(target.Folder.Get(), temporary.Name().c_str(), target.Folder.Get(), target.Name.c_str()) == 0) {
        temporary.Release();
        return {};
    }
    std::string failure = SystemError("Cannot replace", target.Shown);
    if (!temporary.Remove()) {
        failure += "; the new contents stay in " + temporary.Shown() + ", which cannot be removed (" +
                   std::strerror(errno) + ")";
    }
    return failure;
}

bool IsStream(mode_t mode, TStreamTargets streams) {
    return streams == TStreamTargets::WriteInto && (S_ISFIFO(mode) || S_ISCHR(mode));
}

std::string NotAFile(const std::string& path, mode_t mode) {
    return "Cannot replace " + path + ": it is " + KindOf(mode) + ", not a file";
}

} // namespace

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
        problem_ = std::strerror(errno);
        return errno == ENOENT || errno == ENOTDIR ? TOpenResult::Missing : TOpenResult::Unreadable;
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
    // What opening the path would reach, when it is not a file, is refused at once: /proc's link to
    // a pipe or a socket has no path as its text, so only the kernel can follow it. A refusal
    // writes nothing; what the save writes into is only what the resolved path leads to.
    if (struct stat reached{};
        ::stat(path.c_str(), &reached) == 0 && !S_ISREG(reached.st_mode) && !IsStream(reached.st_mode, streams)) {
        return NotSaved(NotAFile(path, reached.st_mode));
    }
    const TSavePath target = ResolveSavePath(path);
    switch (target.Outcome) {
    case TSavePath::TOutcome::Resolved:
        break;
    case TSavePath::TOutcome::LinkRefused:
        return NotSaved("Cannot replace " + path + ": the symbolic link " + target.Shown +
                        " belongs to another user in a folder that all users may write to");
    case TSavePath::TOutcome::Failed:
        errno = target.Error;
        return NotSaved(SystemError("Cannot create a file beside", target.Shown));
    }
    const bool exists = target.Entry.IsOpen();
    if (exists && !S_ISREG(target.Info.st_mode)) {
        return IsStream(target.Info.st_mode, streams) ? WriteInto(path, target, bytes)
                                                      : NotSaved(NotAFile(path, target.Info.st_mode));
    }
    if (exists) {
        if (std::string refusal = ReadOnlyRefusal(path, target); !refusal.empty()) {
            return NotSaved(refusal);
        }
    }
    RemoveLeftTemporaries(target);
    TTemporaryName temporary(target);
    // A file that replaces another is private until it has the old one's permissions.
    const mode_t mode = exists ? 0600 : 0666;
    int fd = CreateUnnamed(target.Folder, mode);
    const bool unnamed = fd >= 0;
    if (!unnamed && UnnamedUnsupported(errno)) {
        fd = temporary.Create(mode);
    }
    if (fd < 0) {
        return NotSaved(SystemError("Cannot create a file beside", target.Shown));
    }
    std::string failure = Fill(fd, exists ? &target.Info : nullptr, target.Shown, bytes);
    if (failure.empty()) {
        failure = PutInPlace(fd, unnamed, exists, temporary, target);
    }
    // Closed last: after the flush closing has nothing to report, and an unnamed file must stay open
    // until it has its name, which should stand as short a time as can be before it becomes target's.
    ::close(fd);
    return failure.empty() ? SyncFolder(target) : NotSaved(failure);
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
