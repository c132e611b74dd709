// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileAccess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include "ScratchFolder.h"
#include "TracedCalls.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const Bytes OldContents(700, 0xAA);
const Bytes NewContents = {1, 2, 3, 4, 5};

mode_t TypeAt(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// A character device that takes whatever is written, as /dev/null; false where this process may
// not make device nodes.
bool MakeNullDevice(const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }

bool MakeSocket(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// A number no process has now: that of a child that has ended and been reaped.
pid_t EndedProcess() {
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

using ReplaceFiles = ScratchFolderTest;

struct TNotAFile {
    const char* Name;
    mode_t Type;
    const char* Kind; // as the message names it
    bool (*Make)(const std::string& path);
};

class ReplacingRefusesTest : public ScratchFolderTest, public testing::WithParamInterface<TNotAFile> {};

// rename() would turn any of these into a regular file: a device or a pipe that other programs
// write to would be gone.
TEST_P(ReplacingRefusesTest, WhatIsNotARegularFile) {
    const TNotAFile& item = GetParam();
    const std::string path = PathOf("target");
    if (!item.Make(path)) {
        GTEST_SKIP() << "cannot make " << item.Kind << " here: " << std::strerror(errno);
    }
    ASSERT_EQ(TypeAt(path), item.Type);
    for (const std::string& name : {std::string("target"), std::string("link")}) {
        if (name == "link") {
            fs::create_symlink(path, PathOf("link"));
        }
        const TReplaceResult result = ReplaceFile(PathOf(name), NewContents);
        EXPECT_EQ(result.Outcome, TReplaceOutcome::NotSaved) << name;
        EXPECT_EQ(result.Message, "Cannot replace " + PathOf(name) + ": it is " + item.Kind + ", not a file");
        EXPECT_EQ(TypeAt(path), item.Type) << name;
    }
    EXPECT_EQ(TypeAt(PathOf("link")), S_IFLNK);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"link", "target"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacingRefusesTest,
                         testing::Values(TNotAFile{"Folder", S_IFDIR, "a folder",
                                                   [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }},
                                         TNotAFile{"NamedPipe", S_IFIFO, "a named pipe",
                                                   [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
                                         TNotAFile{"Device", S_IFCHR, "a device", MakeNullDevice},
                                         TNotAFile{"Socket", S_IFSOCK, "a socket", MakeSocket}),
                         [](const testing::TestParamInfo<TNotAFile>& param) { return std::string(param.param.Name); });

TEST_F(ReplaceFiles, WritesIntoAPipeOrDeviceWhenAsked) {
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK); // a reader, so that opening to write does not wait
    ASSERT_GE(reader, 0);
    const TReplaceResult intoPipe = ReplaceFile(pipe, NewContents, TStreamTargets::WriteInto);
    EXPECT_EQ(intoPipe.Outcome, TReplaceOutcome::Replaced) << intoPipe.Message;
    Bytes read(64);
    read.resize(std::size_t(std::max<ssize_t>(::read(reader, read.data(), read.size()), 0)));
    ::close(reader);
    EXPECT_EQ(read, NewContents);
    EXPECT_EQ(TypeAt(pipe), S_IFIFO);

    const std::string device = PathOf("null");
    if (MakeNullDevice(device)) {
        const TReplaceResult intoDevice = ReplaceFile(device, NewContents, TStreamTargets::WriteInto);
        EXPECT_EQ(intoDevice.Outcome, TReplaceOutcome::Replaced) << intoDevice.Message;
        EXPECT_EQ(TypeAt(device), S_IFCHR);
    }

    ASSERT_EQ(::mkdir(PathOf("folder").c_str(), 0755), 0);
    EXPECT_EQ(ReplaceFile(PathOf("folder"), NewContents, TStreamTargets::WriteInto).Outcome, TReplaceOutcome::NotSaved);
}

// --pdf /dev/stdout >> log appends the report to the log, as any program writing to its output does.
TEST_F(ReplaceFiles, WritesIntoAnOpenDescriptorAsItIsOpen) {
    const std::string log = PathOf("log");
    Store(log, OldContents);
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    for (const std::string& path : {"/dev/fd/" + std::to_string(fd), "/proc/self/fd/" + std::to_string(fd)}) {
        const TReplaceResult result = ReplaceFile(path, NewContents, TStreamTargets::WriteInto);
        EXPECT_EQ(result.Outcome, TReplaceOutcome::Replaced) << result.Message;
    }
    ::close(fd);
    Bytes expected = OldContents;
    expected.insert(expected.end(), NewContents.begin(), NewContents.end());
    expected.insert(expected.end(), NewContents.begin(), NewContents.end());
    EXPECT_EQ(Contents(log), expected);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"log"});
}

// A reader that stops early (kestova-cli report --pdf /dev/stdout | head -c 10) makes the save fail,
// not the process die by SIGPIPE.
TEST_F(ReplaceFiles, APipeWhoseReaderGoesFailsTheSave) {
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK); // so that opening to write does not wait
    ASSERT_GE(fd, 0);
    std::thread reader([fd] {
        pollfd ready{fd, POLLIN, 0};
        ::poll(&ready, 1, 60000); // the bound only keeps a broken save from hanging the test
        std::uint8_t first = 0;
        EXPECT_EQ(::read(fd, &first, 1), 1);
        ::close(fd);
    });
    const Bytes large(4 << 20, 0x55); // far more than a pipe holds
    const TReplaceResult result = ReplaceFile(pipe, large, TStreamTargets::WriteInto);
    reader.join();
    EXPECT_EQ(result.Outcome, TReplaceOutcome::NotSaved);
    EXPECT_EQ(result.Message, "Cannot write " + pipe + ": Broken pipe");
    sigset_t pending;
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

TEST_F(ReplaceFiles, LinksAreFollowedAndKept) {
    Store(PathOf("real"), OldContents);
    fs::create_symlink("real", PathOf("relative"));
    fs::create_symlink(PathOf("relative"), PathOf("chain"));
    fs::create_symlink("missing", PathOf("dangling"));

    EXPECT_EQ(ReplaceFile(PathOf("chain"), NewContents).Outcome, TReplaceOutcome::Replaced);
    EXPECT_EQ(Contents(PathOf("real")), NewContents);
    EXPECT_EQ(ReplaceFile(PathOf("dangling"), OldContents).Outcome, TReplaceOutcome::Replaced);
    EXPECT_EQ(Contents(PathOf("missing")), OldContents);
    for (const char* link : {"relative", "chain", "dangling"}) {
        EXPECT_EQ(TypeAt(PathOf(link)), S_IFLNK) << link;
    }
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"chain", "dangling", "missing", "real", "relative"}));
}

// Root saving a user's file must not give it to root; the new file keeps the old one's permission
// bits, but never the set-user-ID, set-group-ID or sticky bit. (Run by another user, the file stays
// that user's own.)
TEST_F(ReplaceFiles, KeepsOwnerGroupAndPermissions) {
    const std::string path = PathOf("theirs.prt");
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
    for (const auto& [before, after] :
         {std::pair<mode_t, mode_t>{0640, 0640}, {0604, 0604}, {02640, 0640}, {04755, 0755}, {01666, 0666}}) {
        Store(path, OldContents);
        ASSERT_EQ(::chown(path.c_str(), user, group), 0);
        ASSERT_EQ(::chmod(path.c_str(), before), 0); // after the change of owner, which clears the set-ID bits

        const TReplaceResult result = ReplaceFile(path, NewContents);
        ASSERT_EQ(result.Outcome, TReplaceOutcome::Replaced) << result.Message;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, user);
        EXPECT_EQ(info.st_gid, group);
        EXPECT_EQ(info.st_mode & 07777, after) << std::oct << before;
        EXPECT_EQ(Contents(path), NewContents);
    }
}

// ReplaceFile(path, bytes) as the user nobody, in a child process: the outcome and the message.
TReplaceResult ReplaceAsNobody(const std::string& path, const Bytes& bytes) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {TReplaceOutcome::NotSaved, "no pipe"};
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string report = "?";
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
            const TReplaceResult result = ReplaceFile(path, bytes);
            report = std::to_string(int(result.Outcome)) + result.Message;
        }
        ::_exit(::write(channel[1], report.data(), report.size()) == ssize_t(report.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, std::size_t(got));
    }
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    if (report.empty() || report[0] < '0' || report[0] > '2') {
        return {TReplaceOutcome::NotSaved, "the child could not become nobody"};
    }
    return {TReplaceOutcome(report[0] - '0'), report.substr(1)};
}

struct TReadOnlyCase {
    const char* Name;
    uid_t Owner; // of the file; the folder is nobody's, writable and not sticky
    mode_t Mode;
    bool AsNobody; // else as this process, root
};

class ReplacingRefusesReadOnlyTest : public ScratchFolderTest, public testing::WithParamInterface<TReadOnlyCase> {};

// A save never replaces a file that the saver could not open for writing, even where it could
// rename another file over it: the user's own read-only file, or another user's file in a folder
// that the saver may write to. A file that no one may write stays as it is for root too.
TEST_P(ReplacingRefusesReadOnlyTest, AsAnEditorDoes) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to play two users";
    }
    const TReadOnlyCase& item = GetParam();
    const std::string path = PathOf("kept.prt");
    Store(path, OldContents);
    ASSERT_EQ(::chown(path.c_str(), item.Owner, item.Owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), item.Mode), 0);
    ASSERT_EQ(::chown(folder_.c_str(), 65534, 65534), 0);
    const TReplaceResult result = item.AsNobody ? ReplaceAsNobody(path, NewContents) : ReplaceFile(path, NewContents);
    EXPECT_EQ(result.Outcome, TReplaceOutcome::NotSaved);
    EXPECT_EQ(result.Message, "Cannot replace " + path + ": it is read-only");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, item.Owner);
    EXPECT_EQ(Contents(path), OldContents);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kept.prt"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacingRefusesReadOnlyTest,
                         testing::Values(TReadOnlyCase{"OwnReadOnlyFile", 65534, 0444, true},
                                         TReadOnlyCase{"AnotherUsersFile", 0, 0644, true},
                                         TReadOnlyCase{"ReadOnlyFileOfRoot", 0, 0444, false}),
                         [](const auto& param) { return std::string(param.param.Name); });

// Another user's file that the saver may write is saved over; the new file is the saver's, with
// the old file's permissions.
TEST_F(ReplaceFiles, AnotherUsersWritableFileBecomesTheSaversOwn) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to play two users";
    }
    const std::string path = PathOf("roots.prt");
    Store(path, OldContents);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chown(folder_.c_str(), 65534, 65534), 0);
    const TReplaceResult result = ReplaceAsNobody(path, NewContents);
    EXPECT_EQ(result.Outcome, TReplaceOutcome::Replaced) << result.Message;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(Contents(path), NewContents);
}

// Where a link stands in the path that is saved.
enum class TLinkPlace {
    Last,            // shared/report.prt -> victims/passwd, saved as shared/report.prt
    Middle,          // shared/work -> victims, saved as shared/work/passwd
    BehindAnOwnLink, // the saver's own plan.prt -> shared/work/passwd, and shared/work as above
};

struct TPlantedLink {
    const char* Name;
    mode_t FolderMode;
    uid_t LinkOwner;
    TLinkPlace Place;
    bool Followed;
};

class PlantedLinksTest : public ScratchFolderTest, public testing::WithParamInterface<TPlantedLink> {};

// A link is followed only where the kernel would follow it: in a folder that is sticky and
// writable by all (as /tmp), only the saver's own links and those of the folder's owner. That holds
// for every link the path leads through, at its end, on its way, and behind another link.
TEST_P(PlantedLinksTest, AreFollowedOnlyAsTheKernelWouldFollowThem) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to play two users";
    }
    const TPlantedLink& item = GetParam();
    const fs::path victims = folder_ / "victims";
    fs::create_directory(victims);
    const std::string victim = (victims / "passwd").string();
    Store(victim, OldContents);
    const fs::path shared = folder_ / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), item.FolderMode), 0);
    const bool last = item.Place == TLinkPlace::Last;
    const std::string link = (shared / (last ? "report.prt" : "work")).string();
    fs::create_symlink(last ? victim : victims.string(), link);
    ASSERT_EQ(::lchown(link.c_str(), item.LinkOwner, item.LinkOwner), 0);
    std::string saved = last ? link : link + "/passwd";
    if (item.Place == TLinkPlace::BehindAnOwnLink) {
        fs::create_symlink("shared/work/passwd", PathOf("plan.prt"));
        saved = PathOf("plan.prt");
    }

    const TReplaceResult result = ReplaceFile(saved, NewContents);
    if (item.Followed) {
        EXPECT_EQ(result.Outcome, TReplaceOutcome::Replaced) << result.Message;
        EXPECT_EQ(Contents(victim), NewContents);
    } else {
        EXPECT_EQ(result.Outcome, TReplaceOutcome::NotSaved);
        EXPECT_EQ(result.Message, "Cannot replace " + saved + ": the symbolic link " + link +
                                      " belongs to another user in a folder that all users may write to");
        EXPECT_EQ(Contents(victim), OldContents);
        EXPECT_EQ(fs::directory_iterator(victims)->path(), victim); // nothing was made beside it
    }
    EXPECT_EQ(TypeAt(link), S_IFLNK);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLinksTest,
    testing::Values(
        TPlantedLink{"OthersLinkInStickySharedFolder", 01777, 65534, TLinkPlace::Last, false},
        TPlantedLink{"OthersFolderLinkInStickySharedFolder", 01777, 65534, TLinkPlace::Middle, false},
        TPlantedLink{"OthersFolderLinkBehindAnOwnLink", 01777, 65534, TLinkPlace::BehindAnOwnLink, false},
        TPlantedLink{"OwnLinkInStickySharedFolder", 01777, 0, TLinkPlace::Last, true},
        TPlantedLink{"OwnFolderLinkInStickySharedFolder", 01777, 0, TLinkPlace::Middle, true},
        TPlantedLink{"OthersLinkInSharedFolderWithoutStickyBit", 0777, 65534, TLinkPlace::Last, true},
        TPlantedLink{"OthersFolderLinkInSharedFolderWithoutStickyBit", 0777, 65534, TLinkPlace::Middle, true},
        TPlantedLink{"OthersLinkInStickyFolderOnlyItsOwnerWrites", 01755, 65534, TLinkPlace::Last, true},
        TPlantedLink{"OthersFolderLinkInStickyFolderOnlyItsOwnerWrites", 01755, 65534, TLinkPlace::Middle, true}),
    [](const auto& param) { return std::string(param.param.Name); });

// Another user swaps a file of their own and their link to a set-user-ID file of root's (rename(2)
// with RENAME_EXCHANGE) under the name that root saves, before every system call of the save.
// Whatever the save found at the name is what it copies the owner and permissions from: the other
// user's file (the new file is theirs too) or the link, which it refuses. It never makes a file
// of root's there, nor writes root's file.
TEST_F(ReplaceFiles, ASwapOfFileAndLinkNeverLendsTheLinkedFilesOwnerOrMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to play two users";
    }
    const std::string victim = PathOf("program");
    Store(victim, OldContents);
    ASSERT_EQ(::chmod(victim.c_str(), 04755), 0);
    const fs::path shared = folder_ / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string path = (shared / "plan.prt").string();
    const std::string other = (shared / "other").string();
    const auto swap = [&] { ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE); };

    for (const bool linkFirst : {false, true}) {
        fs::remove(path);
        fs::remove(other);
        Store(path, OldContents);
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        fs::create_symlink(victim, other);
        ASSERT_EQ(::lchown(other.c_str(), 65534, 65534), 0);
        if (linkFirst) {
            swap();
        }
        const TTracedRun run =
            RunWithEachCallPrecededBy([&] { return int(ReplaceFile(path, NewContents).Outcome); }, swap);
        if (!run.Traced) {
            GTEST_SKIP() << "cannot trace a process here";
        }
        ASSERT_TRUE(run.Ended);
        for (const std::string& name : {path, other}) {
            struct stat info {};
            ASSERT_EQ(::lstat(name.c_str(), &info), 0) << name;
            if (S_ISREG(info.st_mode)) {
                EXPECT_EQ(info.st_uid, 65534u) << name << (linkFirst ? ", the link first" : ", the file first");
                EXPECT_EQ(info.st_mode & 07777, 0666u) << name;
            }
        }
        EXPECT_EQ(Contents(victim), OldContents);
    }
}

// A save killed between naming its new file and the rename leaves NAME.PID.RANDOM.tmp; the next
// save of NAME removes such files of ended processes, and nothing else: not another user's files
// nor any link, which in a folder that others may write to could be anyone's.
TEST_F(ReplaceFiles, RemovesWhatKilledSavesLeft) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string living = std::to_string(::getppid());
    std::vector<std::string> kept = {"mine.prt", "mine.prt." + living + ".0.tmp", "mine.prt." + ended + ".tmp",
                                     "mine.prt.x" + ended + ".0.tmp", "other.prt." + ended + ".0.tmp"};
    for (const std::string& name : kept) {
        Store(PathOf(name), OldContents);
    }
    fs::create_symlink(PathOf("mine.prt"), PathOf("mine.prt." + ended + ".1ab.tmp"));
    kept.push_back("mine.prt." + ended + ".1ab.tmp");
    if (::geteuid() == 0) {
        const std::string others = PathOf("mine.prt." + ended + ".c0ffee.tmp");
        Store(others, OldContents);
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
        kept.push_back("mine.prt." + ended + ".c0ffee.tmp");
    }
    Store(PathOf("mine.prt." + ended + ".0.tmp"), OldContents);
    Store(PathOf("mine.prt." + ended + ".17.tmp"), OldContents);
    Store(PathOf("mine.prt." + ended + ".9f3a5c0d2e7b6a41.tmp"), OldContents);

    ASSERT_EQ(ReplaceFile(PathOf("mine.prt"), NewContents).Outcome, TReplaceOutcome::Replaced);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FolderEntries(), kept);
    EXPECT_EQ(Contents(PathOf("mine.prt")), NewContents);
}

// Another user who makes, in advance, every name that a counter would give this process does not
// keep it from saving: the names have a random part.
TEST_F(ReplaceFiles, NamesTakenInAdvanceDoNotBlockTheSave) {
    const std::string path = PathOf("mine.prt");
    Store(path, OldContents);
    const std::string stem = path + "." + std::to_string(::getpid()) + ".";
    for (int n = 0; n < 2000; ++n) {
        Store(stem + std::to_string(n) + ".tmp", OldContents);
    }
    const TReplaceResult result = ReplaceFile(path, NewContents);
    EXPECT_EQ(result.Outcome, TReplaceOutcome::Replaced) << result.Message;
    EXPECT_EQ(Contents(path), NewContents);
    EXPECT_EQ(FolderEntries().size(), 2001u);
}

TEST_F(ReplaceFiles, TheYesOrNoFormSaysWhy) {
    std::string error;
    EXPECT_TRUE(ReplaceFile(PathOf("new"), NewContents, error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(ReplaceFile(PathOf("none/new"), NewContents, error));
    EXPECT_EQ(error, "Cannot create a file beside " + PathOf("none/new") + ": No such file or directory");
}

} // namespace
