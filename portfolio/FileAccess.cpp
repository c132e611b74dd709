#include "portfolio/FileAccess.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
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

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save writes: where the chain of symbolic links at path ends, also when it ends at
// nothing. Relative link texts count from the link's folder.
std::string ResolvedTarget(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            break;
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
    return path;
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

// The name a temporary file beside target goes by while it exists: target.PID.N.tmp, published to
// the signal handler from just before it is taken until it is gone or has become target.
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
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            pendingTemporary.store(nullptr);
            path_ = stem_ + std::to_string(counter++) + ".tmp";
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
    unsigned counter = 0;
    auto [afterPid, pidError] = std::from_chars(name.data() + targetName.size() + 1, end, pid);
    if (pidError != std::errc() || afterPid == end || *afterPid != '.') {
        return 0;
    }
    auto [afterCounter, counterError] = std::from_chars(afterPid + 1, end, counter);
    return counterError == std::errc() && afterCounter == end ? pid : 0;
}

// Removes the temporary files beside target that saves of ended processes left (a kill between
// naming the new file and renaming it leaves one).
void RemoveLeftTemporaries(const std::string& folder, const std::string& target) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    const std::string targetName = target.substr(target.rfind('/') + 1);
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t owner = TemporaryOwner(entry->d_name, targetName);
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
        }
    }
    ::closedir(entries);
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
    const std::string target = ResolvedTarget(path);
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
