// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The optimizer's numeric containers. A list keeps its values in one vector: no allocation per
// box. A matrix keeps, column by column, only the cells that were written, so that the
// allocation model's tableau, almost all zeros, takes memory in proportion to its nonzero cells
// rather than to rows x columns, and takes that memory from one growing block. The checked
// accessors are inline, as the optimizer reaches every cell through them.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <span>
#include <utility>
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
    // Grows with boxes holding 0 or shrinks from the end; a negative count is an index error.
    void Resize(int n);
    TRealDetails& Items(int index) { return MatrixDetail::CheckedBox(boxes_, index); }
    const TRealDetails& Items(int index) const { return MatrixDetail::CheckedBox(boxes_, index); }
    int Count() const { return int(boxes_.size()); }

private:
    std::vector<TRealDetails> boxes_;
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

// A written cell of a matrix column: its zero-based row and its value, which may be 0.
struct TMatrixCell {
    std::int32_t Row;
    Real6 Value;
};

// A cell to write in a row of a column that has none, at the position Position gives for it.
struct TMatrixFill {
    std::size_t At;
    TMatrixCell Cell;
};

// One column of a matrix: Count() rows, of which only the cells written are stored, in
// increasing row order; every other row reads as 0. A 0 stored where nothing was written
// stores nothing.
class TMatrixColumn {
public:
    // A column whose cells come from memory, which must outlive it; a copy takes its cells from
    // the general heap.
    TMatrixColumn(int rows, std::pmr::memory_resource* memory) : count_(rows), cells_(memory) {}

    int Count() const { return count_; }
    // Grows with rows holding 0 or shrinks from the end, forgetting the cells past it; a negative
    // count is an index error and changes nothing.
    void Resize(int n);
    // Zero-based, after the index check.
    Real6 Value(int index) const {
        CheckListIndex(index, count_);
        const TMatrixCell* cell = Find(index);
        return cell != nullptr ? cell->Value : Real6();
    }
    void Store(int index, Real6 value);

    // The written cells in increasing row order, and those of rows first..end - 1.
    std::span<TMatrixCell> Cells() { return cells_; }
    std::span<const TMatrixCell> Cells() const { return cells_; }
    std::span<TMatrixCell> CellsOfRows(int first, int end) {
        std::size_t from = Position(first);
        return std::span<TMatrixCell>(cells_).subspan(from, Position(end, from) - from);
    }
    // The written cell of row, or nullptr; rows are not checked against Count. The second form
    // searches from position at, as Position does, and leaves there the position of row's cell
    // or of the place where it would go.
    TMatrixCell* Find(int row) {
        std::size_t at = 0;
        return Find(row, at);
    }
    const TMatrixCell* Find(int row) const {
        std::size_t at = 0;
        return Find(row, at);
    }
    TMatrixCell* Find(int row, std::size_t& at) { return const_cast<TMatrixCell*>(std::as_const(*this).Find(row, at)); }
    const TMatrixCell* Find(int row, std::size_t& at) const {
        at = Position(row, at);
        return at < cells_.size() && cells_[at].Row == row ? &cells_[at] : nullptr;
    }
    // The position in Cells() of the first cell of row or of a row below it; every cell before
    // position from must lie above row.
    std::size_t Position(int row, std::size_t from = 0) const {
        const TMatrixCell* first = cells_.data();
        const TMatrixCell* last = first + cells_.size();
        if (first == last || last[-1].Row < row) { // a column is mostly written downwards
            return cells_.size();
        }
        return std::size_t(AtOrBelow(first + from, last, row) - first);
    }
    // The first cell from `from` on whose row is row or below it, among the cells before last,
    // which are in row order and of which the last lies at or below row. A step of a merge of
    // increasing rows with a column: the next row's cell mostly lies within a few cells, which
    // are walked, and a farther one is searched for.
    template <typename Cell>
    static Cell* AtOrBelow(Cell* from, Cell* last, int row) {
        if (last - from > NearCells && from[NearCells].Row < row) {
            return std::partition_point(from + NearCells + 1, last,
                                        [row](const TMatrixCell& cell) { return cell.Row < row; });
        }
        while (from->Row < row) { // the cell before last stops the walk at the latest
            ++from;
        }
        return from;
    }
    // Writes a cell of a row that has none at position at, as Position gives it; the cells from
    // there on move down one place.
    TMatrixCell& Insert(std::size_t at, int row, Real6 value) {
        if (cells_.capacity() == 0) {
            cells_.reserve(FirstCapacity);
        }
        return *cells_.insert(cells_.begin() + std::ptrdiff_t(at), TMatrixCell{std::int32_t(row), value});
    }
    // Writes cells of rows that have none, in increasing row order, each at its position as
    // Position gives it before any of them is written. The cells move down once, from the last
    // one up, however many are written above them.
    void Insert(std::span<const TMatrixFill> fills) {
        if (cells_.capacity() == 0) {
            cells_.reserve(FirstCapacity);
        }
        std::size_t end = cells_.size();
        cells_.resize(end + fills.size());
        TMatrixCell* cells = cells_.data();
        for (std::size_t j = fills.size(); j-- > 0;) {
            const TMatrixFill& fill = fills[j];
            std::move_backward(cells + fill.At, cells + end, cells + end + j + 1);
            cells[fill.At + j] = fill.Cell;
            end = fill.At;
        }
    }

    // A column of the allocation model's tableau holds six cells (the objectives, the asset
    // classes and its fund's minimum) and gains a few by fill-in: room for them at once.
    static constexpr std::size_t FirstCapacity = 10;

private:
    static constexpr std::ptrdiff_t NearCells = 4;

    std::int32_t count_ = 0;
    std::pmr::vector<TMatrixCell> cells_;
};

// A table of Real6 cells stored column by column; one-based Get and Put, the column checked
// before the row. The columns made by SetSize take their cells from one block that grows as
// cells are written and is freed at once with them: thousands of short columns cost a few
// allocations, not one each (and more as fill-in grows them).
class TMatrix {
    // Declared before the columns, so that it outlives the cells they take from it.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> cells_;

public:
    std::int32_t RowCount = 0;
    std::int32_t ColCount = 0;

    TMatrix() { SetSize(0, 0); }
    TMatrix(const TMatrix& other) : RowCount(other.RowCount), ColCount(other.ColCount), columns_(other.columns_) {}
    TMatrix(TMatrix&& other) noexcept = default;
    TMatrix& operator=(const TMatrix& other);
    TMatrix& operator=(TMatrix&& other) noexcept;
    ~TMatrix() = default;

    void SetSize(int rows, int cols);
    void Clear();
    Extended Get(int row, int col) const { return Column(col).Value(row - 1); }
    void Put(int row, int col, Real6 value) { Column(col).Store(row - 1, value); }

    // The column lists: cell (row, col) is row row - 1 of list col - 1. For the solver's own form
    // of the tableau, which works on the written cells, and for tests.
    int ColumnListCount() const { return int(columns_.size()); }
    TMatrixColumn& ColumnList(int index) { return MatrixDetail::CheckedBox(columns_, index); }
    const TMatrixColumn& ColumnList(int index) const { return MatrixDetail::CheckedBox(columns_, index); }

private:
    // The column list is looked up first, so a bad column is the error reported.
    TMatrixColumn& Column(int col) { return ColumnList(col - 1); }
    const TMatrixColumn& Column(int col) const { return ColumnList(col - 1); }

    std::vector<TMatrixColumn> columns_;
};
