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
    enum class TOpenResult { Opened, Missing, Unreadable };

    TInputFile() = default;
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;
    ~TInputFile();

    // Missing when nothing, or only a folder, is at the path.
    TOpenResult Open(const std::string& path);
    // Appends up to n further bytes, fewer at the end of the file; memory grows with what is read,
    // not with n. False on a read error.
    bool ReadMore(std::vector<std::uint8_t>& buffer, std::uint64_t n);

private:
    int fd_ = -1;
};

// Replaces the file at path with bytes so that the old file survives any failure: the bytes go to
// a new file in the same folder, which is flushed to the disk and then renamed over the old one.
// A symbolic link at path is followed, and an existing file's permissions are kept. On failure the
// old file is as it was, no temporary file is left, and error describes what went wrong.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
