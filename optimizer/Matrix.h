#pragma once
// The optimizer's numeric containers. Values are stored contiguously (one vector per list, one
// list per matrix column): no allocation per cell.
#include <cstdint>
#include <span>
#include <vector>

#include "Real6.h"

struct TRealDetails {
    Real6 Value;
};

class TRealList {
public:
    // Grows with boxes holding 0 or shrinks from the end; a negative count is an index error.
    void Resize(int n);
    TRealDetails& Items(int index);
    const TRealDetails& Items(int index) const;
    int Count() const { return int(boxes_.size()); }
    // The boxes in order, for loops that have checked their bounds once beforehand.
    std::span<TRealDetails> Boxes() { return boxes_; }
    std::span<const TRealDetails> Boxes() const { return boxes_; }

private:
    std::vector<TRealDetails> boxes_;
};

struct TIntegerDetails {
    std::int32_t Value = 0;
};

class TIntegers {
public:
    void Resize(int n);
    TIntegerDetails& Items(int index);
    const TIntegerDetails& Items(int index) const;
    int Count() const { return int(boxes_.size()); }
    // One-based access.
    std::int32_t Get(int i) const;
    void Put(int i, std::int32_t value);

private:
    std::vector<TIntegerDetails> boxes_;
};

// A table of Real6 cells stored column by column; one-based Get and Put, the column checked
// before the row.
class TMatrix {
public:
    std::int32_t RowCount = 0;
    std::int32_t ColCount = 0;
    std::vector<TRealList> Columns;

    TMatrix() { SetSize(0, 0); }
    void SetSize(int rows, int cols);
    void Clear();
    Extended Get(int row, int col) const;
    void Put(int row, int col, Real6 value);
};
