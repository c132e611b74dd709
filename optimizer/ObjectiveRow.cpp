// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/ObjectiveRow.h"

#include <bit>
#include <limits>
#include <utility>

#include "optimizer/ColumnScan.h"

// Column 0 gets no leaf, so it can never be chosen. With 101 cells, leaves_ doubles to 128, the
// first power of two that seats columns 1 to 100, and the spare leaves keep the entry that loses
// to every finite value.
TObjectiveRow::TObjectiveRow(std::vector<Real6> cells)
    : cells_(std::move(cells)), keepsTree_(cells_.size() > ShortestTreeRow) {
    if (!keepsTree_) {
        return;
    }
    while (leaves_ + 1 < cells_.size()) {
        leaves_ *= 2;
    }
    // One path refreshes log2(leaves_) nodes, a rebuild leaves_ - 1. For 128 leaves the limit is
    // 128 / 8 = 16 paths, or 112 refreshes against 127.
    mostPaths_ = leaves_ / std::size_t(std::bit_width(leaves_));
    tree_.assign(2 * leaves_, {-std::numeric_limits<double>::infinity(), -1});
    for (std::size_t c = 1; c < cells_.size(); ++c) {
        smallCells_ += int(IsSmall(cells_[c]));
        LeafOf(int(c)) = {cells_[c].AsDouble(), std::int32_t(c)};
    }
    Rebuild();
}

// The cell and its share in smallCells_ stay, so a small value in a dropped column still makes
// Choose scan.
void TObjectiveRow::Drop(int col) {
    if (keepsTree_) {
        LeafOf(col) = {-std::numeric_limits<double>::infinity(), -1};
        Changed(col);
    }
}

// The list may reach mostPaths_ + 1 entries; that one extra entry is what tells Settle to rebuild.
void TObjectiveRow::AddPath(int col) {
    if (changed_.empty() || changed_.back() != col) { // a step often sets one cell twice
        changed_.push_back(col);
    }
}

TColumnChoice TObjectiveRow::Choose(std::span<const std::int32_t> candidates) const {
    if (!keepsTree_ || smallCells_ > 0) {
        return ColumnScan::Choose<false>(candidates, [this](int k) { return cells_[std::size_t(k)].AsDouble(); });
    }
    Settle();
    std::int32_t kp = tree_[1].col;
    if (kp < 0) {
        return {};
    }
    return {true, kp, cells_[std::size_t(kp)]};
}

void TObjectiveRow::Refresh(std::size_t node) const {
    const TEntrant& left = tree_[2 * node];
    const TEntrant& right = tree_[2 * node + 1];
    tree_[node] = right.value > left.value ? right : left;
}

// The leaves are kept up to date by Set and Drop.
void TObjectiveRow::Rebuild() const {
    // Children have higher numbers than their parent, so counting down refreshes both before it.
    for (std::size_t node = leaves_ - 1; node >= 1; --node) {
        Refresh(node);
    }
    changed_.clear();
}

// Brings the tree up to date with the changed cells: path by path, or all at once.
void TObjectiveRow::Settle() const {
    if (changed_.size() > mostPaths_) {
        Rebuild();
        return;
    }
    for (std::int32_t col : changed_) {
        // With 128 leaves, column 5 sits at 132 and its path is 66, 33, 16, 8, 4, 2, 1. A shared
        // node refreshed while its other child is stale is refreshed again by that child's path.
        for (std::size_t node = (leaves_ + std::size_t(col) - 1) / 2; node >= 1; node /= 2) {
            Refresh(node);
        }
    }
    changed_.clear();
}
