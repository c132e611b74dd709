// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One objective row of the simplex workspace, kept whole, that keeps its entering-column choice
// up to date as its cells change, so that a choice does not read every candidate again.
//
// ChooseColumn lets a later candidate win only when v - best, stored as a Real6, is above 0.
// Between values that are 0 or at least SmallestExactMagnitude in size that holds exactly when
// v > best (the difference is then at least 2^-119, far from underflow), and the winner is the
// earliest of the largest values: the root of a tournament tree over the candidate columns, in
// which the left entrant wins a tie. While any of columns 1..n holds a smaller nonzero value,
// Choose scans the candidates in order instead; so it does for a short row, where a scan costs
// less than keeping the tree.
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "optimizer/SimplexSteps.h"

class TObjectiveRow {
public:
    // The cells of columns 0..n; columns 1..n start as candidates.
    explicit TObjectiveRow(std::vector<Real6> cells);

    Real6 operator[](int col) const { return cells_[std::size_t(col)]; }
    const std::vector<Real6>& Cells() const { return cells_; }
    // Inline: every update of an objective cell comes through here.
    void Set(int col, Real6 value) {
        Real6& cell = cells_[std::size_t(col)];
        if (keepsTree_ && col > 0) {
            smallCells_ += int(IsSmall(value)) - int(IsSmall(cell));
            TEntrant& leaf = LeafOf(col);
            if (leaf.col >= 0) {
                leaf.value = value.AsDouble();
            }
            Changed(col);
        }
        cell = value;
    }
    // col is no longer a candidate.
    void Drop(int col);
    // ChooseColumn by value; candidates are those not dropped, in increasing column order.
    TColumnChoice Choose(std::span<const std::int32_t> candidates) const;

private:
    static constexpr double SmallestExactMagnitude = 0x1p-80;
    static constexpr std::size_t ShortestTreeRow = 64;
    // 0 < |value| < SmallestExactMagnitude, on the bits of the magnitude: minus one, 0 wraps round.
    static bool IsSmall(Real6 value) {
        constexpr std::uint64_t sign = std::uint64_t(1) << 63;
        std::uint64_t magnitude = std::bit_cast<std::uint64_t>(value.AsDouble()) & ~sign;
        return magnitude - 1 < std::bit_cast<std::uint64_t>(SmallestExactMagnitude) - 1;
    }
    // A leaf holds its column and value while it is a candidate, else no column and a value below
    // every other; a node holds the winner of its two children, the right one only when larger.
    struct TEntrant {
        double value;
        std::int32_t col;
    };
    TEntrant& LeafOf(int col) { return tree_[leaves_ + std::size_t(col) - 1]; }
    // The path of col's leaf to the root is out of date. Past a few paths the whole tree is
    // settled at once, as after a dense pivot row; then no path is noted, and the test, inline,
    // is all that a change costs besides its leaf.
    void Changed(int col) {
        if (changed_.size() <= mostPaths_) {
            AddPath(col);
        }
    }
    void AddPath(int col);
    void Refresh(std::size_t node) const;
    void Rebuild() const;
    void Settle() const;

    std::vector<Real6> cells_;
    bool keepsTree_;
    int smallCells_ = 0;        // in columns 1..n
    std::size_t leaves_ = 1;    // a power of two; leaf of column c is leaves_ + c - 1
    std::size_t mostPaths_ = 0; // settling more paths than this costs more than a rebuild
    mutable std::vector<TEntrant> tree_;
    mutable std::vector<std::int32_t> changed_; // columns whose path to the root is out of date
};
