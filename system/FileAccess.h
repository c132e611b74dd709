// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file access for the portfolio files, on the operating system's own calls. Paths are UTF-8.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A file opened for reading, closed when the object goes.
class TInputFile {
public:
    enum class TOpenResult { Opened, Missing, NotAFile, Unreadable };

    TInputFile() = default;
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;
    ~TInputFile();

    // Missing when nothing, or only a folder, is at the path. Only a regular file is opened: a
    // named pipe or a device could keep a reader waiting, or feed it without end, so it is
    // NotAFile, and it is never opened in a way that waits.
    TOpenResult Open(const std::string& path);
    // After NotAFile what is at the path ("a named pipe"), after Unreadable the system's reason
    // ("Permission denied"), after Missing the system's reason ("No such file or directory"), or
    // nothing when a folder is at the path.
    const std::string& Problem() const { return problem_; }
    // The size of the opened file.
    std::uint64_t Size() const { return size_; }
    // Appends up to n further bytes, fewer at the end of the file; memory grows with what is read,
    // not with n. False on a read error.
    bool ReadMore(std::vector<std::uint8_t>& buffer, std::uint64_t n);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string problem_;
};

// Writes all of bytes to fd, again after an interruption. False on a write error, with errno set.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

enum class TStreamRead { Whole, TooLarge, Failed };

// Reads the open stream fd (standard input, say) to its end into buffer, but never more than
// limit bytes: TooLarge as soon as there is more. Failed on a read error, with errno set.
TStreamRead ReadWholeStream(int fd, std::uint64_t limit, std::vector<std::uint8_t>& buffer);

// What a replacing save did.
enum class TReplaceOutcome {
    Replaced,   // the new bytes are at the path and on the disk
    NotDurable, // the new bytes are at the path, but its folder could not be flushed to the disk
    NotSaved,   // nothing at the path changed
};

struct TReplaceResult {
    TReplaceOutcome Outcome = TReplaceOutcome::NotSaved;
    std::string Message; // for the user; empty when Replaced
};

// What a save does when the path names a named pipe or a character device, or one of the process's
// open descriptors (/dev/stdout, /dev/fd/N): refuse it, or write into it as it is.
enum class TStreamTargets { Refuse, WriteInto };

// Replaces the file at path with bytes so that the old file survives any failure or kill: the bytes
// go to a new, unnamed file in the same folder (a named temporary file where the file system has no
// unnamed ones), which is flushed to the disk, given its name and renamed over the old one. A
// symbolic link anywhere in path is followed only as SavePath.h says; the permissions of the old
// file that was found (without the set-ID and sticky bits), and its owner and group where the
// program may set them, are kept, and the new file is private until it has them. Anything at path
// but a regular file is refused, except that streams may be written into. On failure nothing is
// left behind unless the message names it.
TReplaceResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           TStreamTargets streams = TStreamTargets::Refuse);

// The same, true only when Replaced; error says what went wrong.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

// Lets SIGTERM, SIGINT and SIGHUP remove the named temporary file of a save in progress before they
// end the process as they would have. For programs that install no handlers of their own for them
// and save from one thread at a time (the handler knows of one save).
void RemoveTemporaryFilesOnSignals();
