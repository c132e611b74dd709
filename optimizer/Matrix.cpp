#include "Matrix.h"

#include "ListError.h"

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

template <typename Boxes>
auto& CheckedBox(Boxes& boxes, int index) {
    CheckListIndex(index, std::ssize(boxes));
    return boxes[std::size_t(index)];
}

template <typename Boxes>
const auto& CheckedBox(const Boxes& boxes, int index) {
    CheckListIndex(index, std::ssize(boxes));
    return boxes[std::size_t(index)];
}

} // namespace

void TRealList::Resize(int n) { ResizeBoxes(boxes_, n); }

TRealDetails& TRealList::Items(int index) { return CheckedBox(boxes_, index); }

const TRealDetails& TRealList::Items(int index) const { return CheckedBox(boxes_, index); }

void TIntegers::Resize(int n) { ResizeBoxes(boxes_, n); }

TIntegerDetails& TIntegers::Items(int index) { return CheckedBox(boxes_, index); }

const TIntegerDetails& TIntegers::Items(int index) const { return CheckedBox(boxes_, index); }

std::int32_t TIntegers::Get(int i) const { return Items(i - 1).Value; }

void TIntegers::Put(int i, std::int32_t value) { Items(i - 1).Value = value; }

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

// The column list is looked up first, so a bad column is the error reported.
Extended TMatrix::Get(int row, int col) const { return CheckedBox(Columns, col - 1).Items(row - 1).Value; }

void TMatrix::Put(int row, int col, Real6 value) { CheckedBox(Columns, col - 1).Items(row - 1).Value = value; }
