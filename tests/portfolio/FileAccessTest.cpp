#include "portfolio/FileAccess.h"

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
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "ScratchFolder.h"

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

using ReplaceFiles = TScratchFolder;

struct TNotAFile {
    const char* Name;
    mode_t Type;
    const char* Kind; // as the message names it
    bool (*Make)(const std::string& path);
};

class ReplacingRefusesTest : public TScratchFolder, public testing::WithParamInterface<TNotAFile> {};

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

// Root saving a user's file must not give it to root; the new file keeps the old one's bits. (Run
// by another user, the file stays that user's own.)
TEST_F(ReplaceFiles, KeepsOwnerGroupAndPermissions) {
    const std::string path = PathOf("theirs.prt");
    Store(path, OldContents);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
    ASSERT_EQ(::chown(path.c_str(), user, group), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0); // a change of owner clears the set-group bit

    const TReplaceResult result = ReplaceFile(path, NewContents);
    ASSERT_EQ(result.Outcome, TReplaceOutcome::Replaced) << result.Message;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, user);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 02640u);
    EXPECT_EQ(Contents(path), NewContents);
}

// A user who may not give files away still saves over a file of another user in a folder of their
// own; the new file is theirs, with the old file's permissions.
TEST_F(ReplaceFiles, AnotherUsersFileBecomesTheSaversOwn) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to play two users";
    }
    const std::string path = PathOf("roots.prt");
    Store(path, OldContents);
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ASSERT_EQ(::chown(folder_.c_str(), 65534, 65534), 0);
    pid_t child = ::fork();
    if (child == 0) {
        const bool user = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(user && ReplaceFile(path, NewContents).Outcome == TReplaceOutcome::Replaced ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(Contents(path), NewContents);
}

// A save killed between naming its new file and the rename leaves NAME.PID.N.tmp; the next save of
// NAME removes such files of ended processes, and nothing else.
TEST_F(ReplaceFiles, RemovesWhatKilledSavesLeft) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string living = std::to_string(::getppid());
    const std::vector<std::string> kept = {"mine.prt", "mine.prt." + living + ".0.tmp", "mine.prt." + ended + ".tmp",
                                           "mine.prt.x" + ended + ".0.tmp", "other.prt." + ended + ".0.tmp"};
    for (const std::string& name : kept) {
        Store(PathOf(name), OldContents);
    }
    Store(PathOf("mine.prt." + ended + ".0.tmp"), OldContents);
    Store(PathOf("mine.prt." + ended + ".17.tmp"), OldContents);

    ASSERT_EQ(ReplaceFile(PathOf("mine.prt"), NewContents).Outcome, TReplaceOutcome::Replaced);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(), expected);
    EXPECT_EQ(Contents(PathOf("mine.prt")), NewContents);
}

TEST_F(ReplaceFiles, TheYesOrNoFormSaysWhy) {
    std::string error;
    EXPECT_TRUE(ReplaceFile(PathOf("new"), NewContents, error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(ReplaceFile(PathOf("none/new"), NewContents, error));
    EXPECT_EQ(error, "Cannot create a file beside " + PathOf("none/new") + ": No such file or directory");
}

} // namespace
