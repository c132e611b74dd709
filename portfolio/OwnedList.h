// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ordered list behind the allocation and fund lists: indexed from 0, owning its entries, which
// stay at their address until they are removed.
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "portfolio/ListError.h"

template <typename T>
class TOwnedList {
public:
    // Appends a new entry with its defaults.
    T& Add() { return *items_.emplace_back(std::make_unique<T>()); }
    T& Items(int index) {
        CheckListIndex(index, Count());
        return *items_[std::size_t(index)];
    }
    const T& Items(int index) const {
        CheckListIndex(index, Count());
        return *items_[std::size_t(index)];
    }
    int Count() const { return int(items_.size()); }
    // Grows with default entries, or destroys entries from the end.
    void Resize(int n) {
        while (Count() > n && Count() > 0) {
            items_.pop_back();
        }
        while (Count() < n) {
            Add();
        }
    }
    // Position of the given entry, or -1.
    int IndexOf(const T* entry) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].get() == entry) {
                return int(i);
            }
        }
        return -1;
    }
    void Delete(int index) {
        CheckListIndex(index, Count());
        items_.erase(items_.begin() + index);
    }
    // Removes every entry for which remove(entry) is true in one pass; the others keep their order
    // and their addresses. Deleting them one by one would move the rest of the list each time.
    template <typename Predicate>
    void DeleteIf(Predicate remove) {
        std::erase_if(items_, [&remove](const std::unique_ptr<T>& item) { return remove(std::as_const(*item)); });
    }
    // The first entry whose Name equals text exactly (same length, case-sensitive), or nullptr.
    T* FindByName(std::string_view text) { return const_cast<T*>(std::as_const(*this).FindByName(text)); }
    const T* FindByName(std::string_view text) const {
        for (const auto& item : items_) {
            if (item->Name == text) {
                return item.get();
            }
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<T>> items_;
};
