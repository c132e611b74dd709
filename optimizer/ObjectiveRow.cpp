#include "ObjectiveRow.h"

#include <bit>
#include <limits>
#include <utility>

#include "ColumnScan.h"

TObjectiveRow::TObjectiveRow(std::vector<Real6> cells)
    : cells_(std::move(cells)), keepsTree_(cells_.size() > ShortestTreeRow) {
    if (!keepsTree_) {
        return;
    }
    candidate_.assign(cells_.size(), true);
    if (!candidate_.empty()) {
        candidate_[0] = false; // the right-hand side column
    }
    while (leaves_ + 1 < cells_.size()) {
        leaves_ *= 2;
    }
    tree_.resize(2 * leaves_);
    for (std::size_t c = 1; c < cells_.size(); ++c) {
        smallCells_ += int(IsSmall(cells_[c]));
    }
    Rebuild();
}

void TObjectiveRow::Drop(int col) {
    if (keepsTree_ && candidate_[std::size_t(col)]) {
        candidate_[std::size_t(col)] = false;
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

TObjectiveRow::TEntrant TObjectiveRow::Leaf(std::size_t col) const {
    if (col < cells_.size() && candidate_[col]) {
        return {cells_[col].AsDouble(), std::int32_t(col)};
    }
    return {-std::numeric_limits<double>::infinity(), -1};
}

void TObjectiveRow::Refresh(std::size_t node) const {
    const TEntrant& left = tree_[2 * node];
    const TEntrant& right = tree_[2 * node + 1];
    tree_[node] = right.value > left.value ? right : left;
}

void TObjectiveRow::Rebuild() const {
    for (std::size_t i = 0; i < leaves_; ++i) {
        tree_[leaves_ + i] = Leaf(i + 1);
    }
    for (std::size_t node = leaves_ - 1; node >= 1; --node) {
        Refresh(node);
    }
    changed_.clear();
}

// Brings the tree up to date with the changed cells: path by path, or all at once when a
// dense pivot row changed most of them.
void TObjectiveRow::Settle() const {
    std::size_t depth = std::size_t(std::bit_width(leaves_)) - 1;
    if (changed_.size() * depth > leaves_) {
        Rebuild();
        return;
    }
    for (std::int32_t col : changed_) {
        std::size_t leaf = leaves_ + std::size_t(col) - 1;
        tree_[leaf] = Leaf(std::size_t(col));
        for (std::size_t node = leaf / 2; node >= 1; node /= 2) {
            Refresh(node);
        }
    }
    changed_.clear();
}
