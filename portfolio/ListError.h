// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>

// The index error of every list: raised before anything is changed.
class EListError : public std::out_of_range {
public:
    explicit EListError(long long index)
        : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")"), Index(index) {}
    long long Index;
};

// Throws EListError unless 0 <= index < count.
inline void CheckListIndex(long long index, long long count) {
    if (index < 0 || index >= count) {
        throw EListError(index);
    }
}
