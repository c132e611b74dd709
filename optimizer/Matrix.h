#pragma once
// The optimizer's numeric containers. A list keeps its values in one vector: no allocation per
// box. A matrix keeps, column by column, only the cells that were written, so that the
// allocation model's tableau, almost all zeros, takes memory in proportion to its nonzero cells
// rather than to rows x columns. The checked accessors are inline, as the optimizer reaches
// every cell through them.
#include <algorithm>
#include <cstdint>
#include <iterator>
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

// One column of a matrix: Count() rows, of which only the cells written are stored, in
// increasing row order; every other row reads as 0. A 0 stored where nothing was written
// stores nothing.
class TMatrixColumn {
public:
    TMatrixColumn() = default;
    explicit TMatrixColumn(int rows) : count_(rows) {}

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
        return std::span<TMatrixCell>(cells_).subspan(Position(first), Position(end) - Position(first));
    }
    // The written cell of row, or nullptr; rows are not checked against Count.
    TMatrixCell* Find(int row) { return const_cast<TMatrixCell*>(std::as_const(*this).Find(row)); }
    const TMatrixCell* Find(int row) const {
        std::size_t at = Position(row);
        return at < cells_.size() && cells_[at].Row == row ? &cells_[at] : nullptr;
    }
    // The position in Cells() of the first cell at or below row, searched from position from on.
    std::size_t Position(int row, std::size_t from = 0) const {
        if (cells_.empty() || cells_.back().Row < row) { // a column is mostly written downwards
            return cells_.size();
        }
        auto below = std::partition_point(cells_.begin() + std::ptrdiff_t(from), cells_.end(),
                                          [row](const TMatrixCell& cell) { return cell.Row < row; });
        return std::size_t(below - cells_.begin());
    }
    // Writes a cell of a row that has none at position at, as Position gives it; the cells from
    // there on move down one place.
    TMatrixCell& Insert(std::size_t at, int row, Real6 value) {
        if (cells_.capacity() == 0) {
            cells_.reserve(FirstCapacity);
        }
        return *cells_.insert(cells_.begin() + std::ptrdiff_t(at), TMatrixCell{std::int32_t(row), value});
    }

private:
    // A column of the allocation model's tableau holds six cells (the objectives, the asset
    // classes and its fund's minimum) and gains a few by fill-in: one allocation, not four.
    static constexpr std::size_t FirstCapacity = 10;

    std::int32_t count_ = 0;
    std::vector<TMatrixCell> cells_;
};

// A table of Real6 cells stored column by column; one-based Get and Put, the column checked
// before the row.
class TMatrix {
public:
    std::int32_t RowCount = 0;
    std::int32_t ColCount = 0;

    TMatrix() { SetSize(0, 0); }

    void SetSize(int rows, int cols);
    void Clear() { columns_.clear(); }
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
