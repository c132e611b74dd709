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

TMatrix& TMatrix::operator=(const TMatrix& other) {
    if (this != &other) {
        *this = TMatrix(other);
    }
    return *this;
}

// The old lists go before the block they took their boxes from.
TMatrix& TMatrix::operator=(TMatrix&& other) noexcept {
    RowCount = other.RowCount;
    ColCount = other.ColCount;
    Columns = std::move(other.Columns);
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
    std::pmr::memory_resource* memory = std::pmr::get_default_resource();
    std::size_t cellCount = std::size_t(rows) * std::size_t(cols);
    if (cellCount > 0) {
        cells_ = std::make_unique<std::pmr::monotonic_buffer_resource>(cellCount * sizeof(TRealDetails));
        memory = cells_.get();
    }
    Columns.reserve(std::size_t(cols));
    for (int c = 0; c < cols; ++c) {
        Columns.emplace_back(memory).Resize(rows);
    }
}

void TMatrix::Clear() {
    Columns.clear();
    cells_.reset();
}
