// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the portfolio readers' tables of spoiled files, the edits that spoil a valid file's
// bytes, and the kernel's count of the bytes this process has read, for tests that a reader leaves
// part of a file unread.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "portfolio/PortfolioFile.h"

using TBytes = std::vector<std::uint8_t>;

// A file's bytes, named by what spoils them, and what reading them gives.
struct TSpoiledCase {
    const char* title;
    TBytes image;
    TPortfolioReadOutcome outcome;
};

inline void PrintTo(const TSpoiledCase& c, std::ostream* os) { *os << c.title; }

// image with the bytes from offset on replaced.
inline TBytes With(TBytes image, std::size_t offset, const TBytes& replacement) {
    std::copy(replacement.begin(), replacement.end(), image.begin() + std::ptrdiff_t(offset));
    return image;
}

// The first size bytes of image.
inline TBytes Cut(TBytes image, std::size_t size) {
    image.resize(size);
    return image;
}

// The bytes the kernel counts as read by this process while read runs.
inline long long BytesReadDuring(const std::function<void()>& read) {
    const auto readSoFar = [] {
        std::ifstream io("/proc/self/io");
        std::string name;
        long long value = 0;
        while (io >> name >> value) {
            if (name == "rchar:") {
                return value;
            }
        }
        return -1LL;
    };
    const long long before = readSoFar();
    read();
    const long long after = readSoFar();
    return before < 0 ? -1 : after - before;
}
