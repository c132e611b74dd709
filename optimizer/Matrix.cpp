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

void TMatrix::SetSize(int rows, int cols) {
    if (rows < 0 || cols < 0) {
        throw EListError(rows < 0 ? rows : cols);
    }
    RowCount = rows;
    ColCount = cols;
    Clear();
    columns_.assign(std::size_t(cols), TMatrixColumn(rows));
}
