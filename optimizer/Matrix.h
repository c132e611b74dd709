#pragma once
// The optimizer's numeric containers. Values are stored contiguously (one vector per list, one
// list per matrix column): no allocation per cell. The checked accessors are inline, as the
// optimizer reaches every cell through them.
#include <cstdint>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

#include "portfolio/ListError.h"
#include "portfolio/Real6.h"

struct TRealDetails {
    Real6 Value;
};

namespace MatrixDetail {
// The box at index of either list, after the index check.
template <typename Boxes>
auto& CheckedBox(Boxes& boxes, int index) {
    CheckListIndex(index, std::ssize(boxes));
    return boxes[std::size_t(index)];
}
} // namespace MatrixDetail

class TRealList {
public:
    TRealList() = default;
    // A list whose boxes come from memory, which must outlive it: a matrix's block of cells.
    explicit TRealList(std::pmr::memory_resource* memory) : boxes_(memory) {}

    // Grows with boxes holding 0 or shrinks from the end; a negative count is an index error.
    void Resize(int n);
    TRealDetails& Items(int index) { return MatrixDetail::CheckedBox(boxes_, index); }
    const TRealDetails& Items(int index) const { return MatrixDetail::CheckedBox(boxes_, index); }
    int Count() const { return int(boxes_.size()); }
    // The boxes in order, for loops that have checked their bounds once beforehand.
    std::span<TRealDetails> Boxes() { return boxes_; }
    std::span<const TRealDetails> Boxes() const { return boxes_; }

private:
    std::pmr::vector<TRealDetails> boxes_; // a copy takes its boxes from the general heap
};

struct TIntegerDetails {
    std::int32_t Value = 0;
};

class TIntegers {
public:
    void Resize(int n);
    TIntegerDetails& Items(int index) { return MatrixDetail::CheckedBox(boxes_, index); }
    const TIntegerDetails& Items(int index) const { return MatrixDetail::CheckedBox(boxes_, index); }
    int Count() const { return int(boxes_.size()); }
    // One-based access.
    std::int32_t Get(int i) const { return Items(i - 1).Value; }
    void Put(int i, std::int32_t value) { Items(i - 1).Value = value; }
    // The boxes in order, for loops that have checked their bounds once beforehand.
    std::span<const TIntegerDetails> Boxes() const { return boxes_; }

private:
    std::vector<TIntegerDetails> boxes_;
};

// A table of Real6 cells stored column by column; one-based Get and Put, the column checked
// before the row. The column lists made by SetSize take their boxes from one block, one column
// after the other: a large matrix is one allocation, which the heap keeps for the next one of
// its size, rather than a fresh page for every column.
class TMatrix {
    // Declared before Columns, so that it outlives the lists that take their boxes from it.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> cells_;

public:
    std::int32_t RowCount = 0;
    std::int32_t ColCount = 0;
    std::vector<TRealList> Columns;

    TMatrix() { SetSize(0, 0); }
    TMatrix(const TMatrix& other) : RowCount(other.RowCount), ColCount(other.ColCount), Columns(other.Columns) {}
    TMatrix(TMatrix&& other) noexcept = default;
    TMatrix& operator=(const TMatrix& other);
    TMatrix& operator=(TMatrix&& other) noexcept;
    ~TMatrix() = default;

    void SetSize(int rows, int cols);
    void Clear();
    Extended Get(int row, int col) const { return Column(col).Items(row - 1).Value; }
    void Put(int row, int col, Real6 value) { Column(col).Items(row - 1).Value = value; }

private:
    // The column list is looked up first, so a bad column is the error reported.
    TRealList& Column(int col) { return MatrixDetail::CheckedBox(Columns, col - 1); }
    const TRealList& Column(int col) const { return MatrixDetail::CheckedBox(Columns, col - 1); }
};
