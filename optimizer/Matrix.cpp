// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/Matrix.h"

namespace {

// Both lists grow with empty boxes and shrink from the end; a negative count is refused before
// anything changes.
template <typename Boxes>
void ResizeBoxes(Boxes& boxes, int n) {
    if (n < 0) {
        throw EListError(n);
    }
    boxes.resize(std::size_t(n));
}

} // namespace

void TRealList::Resize(int n) { ResizeBoxes(boxes_, n); }

void TIntegers::Resize(int n) { ResizeBoxes(boxes_, n); }

void TMatrixColumn::Resize(int n) {
    if (n < 0) {
        throw EListError(n);
    }
    cells_.erase(cells_.begin() + std::ptrdiff_t(Position(n)), cells_.end());
    count_ = n;
}

void TMatrixColumn::Store(int index, Real6 value) {
    CheckListIndex(index, count_);
    std::size_t at = Position(index);
    if (at < cells_.size() && cells_[at].Row == index) {
        cells_[at].Value = value;
    } else if (value.AsDouble() != 0) {
        Insert(at, index, value);
    }
}

TMatrix& TMatrix::operator=(const TMatrix& other) {
    if (this != &other) {
        *this = TMatrix(other);
    }
    return *this;
}

// The old columns go before the block they took their cells from.
TMatrix& TMatrix::operator=(TMatrix&& other) noexcept {
    RowCount = other.RowCount;
    ColCount = other.ColCount;
    columns_ = std::move(other.columns_);
    cells_ = std::move(other.cells_);
    return *this;
}

void TMatrix::SetSize(int rows, int cols) {
    if (rows < 0 || cols < 0) {
        throw EListError(rows < 0 ? rows : cols);
    }
    RowCount = rows;
    ColCount = cols;
    Clear();
    if (cols == 0) {
        return;
    }
    // The first block holds every column's first cells; later ones grow from there.
    cells_ = std::make_unique<std::pmr::monotonic_buffer_resource>(std::size_t(cols) * TMatrixColumn::FirstCapacity *
                                                                   sizeof(TMatrixCell));
    columns_.reserve(std::size_t(cols));
    for (int c = 0; c < cols; ++c) {
        columns_.emplace_back(rows, cells_.get());
    }
}

void TMatrix::Clear() {
    columns_.clear();
    cells_.reset();
}
