#include "Matrix.h"

#include "ListError.h"

namespace {

// Both lists grow with empty boxes and shrink from the end; a negative count is refused before
// anything changes.
template <typename Box>
void ResizeBoxes(std::vector<Box>& boxes, int n) {
    if (n < 0) {
        throw EListError(n);
    }
    boxes.resize(std::size_t(n));
}

template <typename Box>
Box& CheckedBox(std::vector<Box>& boxes, int index) {
    CheckListIndex(index, std::ssize(boxes));
    return boxes[std::size_t(index)];
}

template <typename Box>
const Box& CheckedBox(const std::vector<Box>& boxes, int index) {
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

void TMatrix::SetSize(int rows, int cols) {
    if (rows < 0 || cols < 0) {
        throw EListError(rows < 0 ? rows : cols);
    }
    RowCount = rows;
    ColCount = cols;
    Clear();
    Columns.resize(std::size_t(cols));
    for (TRealList& column : Columns) {
        column.Resize(rows);
    }
}

void TMatrix::Clear() { Columns.clear(); }

// The column list is looked up first, so a bad column is the error reported.
Extended TMatrix::Get(int row, int col) const { return CheckedBox(Columns, col - 1).Items(row - 1).Value; }

void TMatrix::Put(int row, int col, Real6 value) { CheckedBox(Columns, col - 1).Items(row - 1).Value = value; }
