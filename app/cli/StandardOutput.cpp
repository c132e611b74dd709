// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "support/ExitStatus.h"

namespace {

// Writes to a descriptor and keeps the first failure; after it, the rest of the output is dropped
// (the stream then fails, so the command's own writes stop costing anything).
class TCheckedOutputBuffer : public std::streambuf {
public:
    explicit TCheckedOutputBuffer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

    // Writes what is buffered and closes the descriptor; the first error of all the writes and of
    // the close, or 0.
    int Close() {
        Drain();
        if (::close(fd_) != 0 && error_ == 0 && !(errno == EBADF && !wrote_)) {
            error_ = errno;
        }
        return error_;
    }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        for (const char* next = pbase(); error_ == 0 && next < pptr();) {
            const ssize_t written = ::write(fd_, next, std::size_t(pptr() - next));
            if (written > 0) {
                next += written;
                wrote_ = true;
            } else if (written == 0) {
                error_ = ENOSPC; // a write that takes nothing and names no error: the device is full
            } else if (errno != EINTR) {
                error_ = errno;
            }
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    bool wrote_ = false;
    std::array<char, 64 * 1024> buffer_; // not cleared: its pages are touched only as output fills them
};

// A stream's buffer replaced for as long as this lives, also when the command throws.
class TInstalledBuffer {
public:
    TInstalledBuffer(std::ostream& stream, std::streambuf& buffer)
        : stream_(stream), previous_(stream.rdbuf(&buffer)) {}
    ~TInstalledBuffer() { stream_.rdbuf(previous_); }
    TInstalledBuffer(const TInstalledBuffer&) = delete;
    TInstalledBuffer& operator=(const TInstalledBuffer&) = delete;

private:
    std::ostream& stream_;
    std::streambuf* previous_;
};

// A standard descriptor that the caller closed (`kestova-cli show x.prt >&-`) is held on /dev/null,
// opened the other way round (standard output read-only), so that using it fails as before: left free, the next file
// the program opens would take its number, and output or messages would land in that file.
void HoldClosedStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
            if (held >= 0 && held != fd) {
                ::dup2(held, fd);
                ::close(held);
            }
        }
    }
}

} // namespace

int RunWritingStandardOutput(const std::function<int()>& command) {
    HoldClosedStandardDescriptors();
    // A write into a pipe without a reader then fails with EPIPE, which the buffer keeps.
    std::signal(SIGPIPE, SIG_IGN);
    TCheckedOutputBuffer buffer(STDOUT_FILENO);
    int status = 0;
    {
        const TInstalledBuffer installed(std::cout, buffer);
        status = command();
    }
    if (const int error = buffer.Close(); error != 0) {
        if (error != EPIPE) {
            std::cerr << "kestova-cli: cannot write the output: " << std::strerror(error) << '\n';
        }
        status = ExitCantWrite;
    }
    return status;
}
