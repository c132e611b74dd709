// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An open file descriptor, closed when the object goes; -1 holds none.
#include <unistd.h>
#include <utility>

// Owns one descriptor at a time: moving hands it over and leaves -1 behind, and copying is deleted
// because two owners would close the same number twice.
class TDescriptor {
public:
    TDescriptor() = default;
    explicit TDescriptor(int fd) : fd_(fd) {}
    TDescriptor(TDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept {
        // Takes the old descriptor, which closes when gone leaves scope, after the new one is in
        // place.
        TDescriptor gone(std::move(*this));
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
