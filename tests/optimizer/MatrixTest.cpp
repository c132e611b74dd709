// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "portfolio/ListError.h"

namespace {

// Runs the access and returns the text of the index error it raised ("" when none).
std::string IndexErrorOf(const std::function<void()>& access) {
    try {
        access();
    } catch (const EListError& e) {
        return e.what();
    }
    return "";
}

TEST(RealList, ResizeGrowsWithZerosAndShrinksFromTheEnd) {
    TRealList list;
    EXPECT_EQ(list.Count(), 0);
    list.Resize(3);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FromReal6(list.Items(i).Value), 0.0L);
        list.Items(i).Value = Extended(i + 1) * 1.5L;
    }
    list.Resize(5);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(FromReal6(list.Items(2).Value), 4.5L);
    EXPECT_EQ(FromReal6(list.Items(4).Value), 0.0L);
    list.Resize(1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(FromReal6(list.Items(0).Value), 1.5L);
}

TEST(RealList, ItemsOutsideTheListRaiseTheIndexError) {
    TRealList list;
    list.Resize(2);
    EXPECT_EQ(IndexErrorOf([&] { list.Items(2); }), "List index out of bounds (2)");
    EXPECT_EQ(IndexErrorOf([&] { list.Items(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(IndexErrorOf([&] { TRealList().Items(0); }), "List index out of bounds (0)");
}

TEST(RealList, NegativeCountIsRefusedWithoutChange) {
    TRealList list;
    list.Resize(2);
    list.Items(1).Value = 7.0L;
    EXPECT_EQ(IndexErrorOf([&] { list.Resize(-1); }), "List index out of bounds (-1)");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(FromReal6(list.Items(1).Value), 7.0L);
}

TEST(Integers, GetAndPutAreOneBased) {
    TIntegers list;
    list.Resize(3);
    list.Put(1, 10);
    list.Put(3, -30);
    EXPECT_EQ(list.Items(0).Value, 10);
    EXPECT_EQ(list.Items(1).Value, 0);
    EXPECT_EQ(list.Get(3), -30);
    list.Resize(4);
    EXPECT_EQ(list.Get(1), 10);
    EXPECT_EQ(list.Get(4), 0);
}

// The error names the list's own zero-based position, as the underlying list reports it.
TEST(Integers, OneBasedAccessOutsideTheListFailsAndChangesNothing) {
    TIntegers list;
    list.Resize(3);
    list.Put(3, 5);
    EXPECT_EQ(IndexErrorOf([&] { list.Get(0); }), "List index out of bounds (-1)");
    EXPECT_EQ(IndexErrorOf([&] { list.Get(4); }), "List index out of bounds (3)");
    EXPECT_EQ(IndexErrorOf([&] { list.Put(4, 9); }), "List index out of bounds (3)");
    EXPECT_EQ(IndexErrorOf([&] { list.Put(0, 9); }), "List index out of bounds (-1)");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1), 0);
    EXPECT_EQ(list.Get(3), 5);
}

TEST(Matrix, NewMatrixHasNoColumns) {
    TMatrix matrix;
    EXPECT_EQ(matrix.RowCount, 0);
    EXPECT_EQ(matrix.ColCount, 0);
    EXPECT_EQ(matrix.ColumnListCount(), 0);
    EXPECT_EQ(IndexErrorOf([&] { matrix.Get(1, 1); }), "List index out of bounds (0)");
}

TEST(Matrix, SetSizeMakesColumnListsOfZeros) {
    TMatrix matrix;
    matrix.SetSize(3, 2);
    EXPECT_EQ(matrix.RowCount, 3);
    EXPECT_EQ(matrix.ColCount, 2);
    ASSERT_EQ(matrix.ColumnListCount(), 2);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(matrix.ColumnList(c).Count(), 3);
        EXPECT_TRUE(matrix.ColumnList(c).Cells().empty());
    }
    EXPECT_EQ(matrix.Get(3, 2), 0.0L);
}

TEST(Matrix, CellsAreStoredColumnByColumn) {
    TMatrix matrix;
    matrix.SetSize(3, 2);
    matrix.Put(2, 1, 21.0L);
    matrix.Put(3, 2, 32.0L);
    EXPECT_EQ(FromReal6(matrix.ColumnList(0).Value(1)), 21.0L);
    EXPECT_EQ(FromReal6(matrix.ColumnList(1).Value(2)), 32.0L);
    EXPECT_EQ(matrix.Get(1, 2), 0.0L);
}

TEST(Matrix, ColumnIsCheckedBeforeRow) {
    TMatrix matrix;
    matrix.SetSize(3, 2);
    EXPECT_EQ(IndexErrorOf([&] { matrix.Get(2, 3); }), "List index out of bounds (2)");
    EXPECT_EQ(IndexErrorOf([&] { matrix.Get(4, 1); }), "List index out of bounds (3)");
    // Both out of range: the column is reported.
    EXPECT_EQ(IndexErrorOf([&] { matrix.Get(9, 5); }), "List index out of bounds (4)");
    EXPECT_EQ(IndexErrorOf([&] { matrix.Put(0, 1, 1.0L); }), "List index out of bounds (-1)");
    EXPECT_EQ(IndexErrorOf([&] { matrix.Put(1, 0, 1.0L); }), "List index out of bounds (-1)");
}

TEST(Matrix, FailedPutChangesNothing) {
    TMatrix matrix;
    matrix.SetSize(2, 2);
    matrix.Put(2, 2, 5.0L);
    EXPECT_THROW(matrix.Put(3, 2, 1.0L), EListError);
    EXPECT_THROW(matrix.Put(2, 3, 1.0L), EListError);
    ASSERT_EQ(matrix.ColumnListCount(), 2);
    EXPECT_EQ(matrix.ColumnList(1).Count(), 2);
    EXPECT_EQ(matrix.Get(2, 2), 5.0L);
    EXPECT_EQ(matrix.Get(1, 1), 0.0L);
}

TEST(Matrix, SetSizeDiscardsEveryValueEvenWithTheSameDimensions) {
    TMatrix matrix;
    matrix.SetSize(2, 2);
    matrix.Put(1, 1, 1.0L);
    matrix.Put(2, 2, 2.0L);
    matrix.SetSize(2, 2);
    EXPECT_EQ(matrix.Get(1, 1), 0.0L);
    EXPECT_EQ(matrix.Get(2, 2), 0.0L);
    matrix.Put(1, 1, 3.0L);
    matrix.SetSize(4, 1);
    EXPECT_EQ(matrix.ColumnListCount(), 1);
    EXPECT_EQ(matrix.Get(1, 1), 0.0L);
    EXPECT_EQ(matrix.Get(4, 1), 0.0L);
}

// Copies hold cells of their own, and a move takes the cells along.
TEST(Matrix, CopiesAndMovesKeepTheirCellsWhateverHappensToTheOriginal) {
    TMatrix original;
    original.SetSize(2, 2);
    original.Put(2, 2, 22.0L);
    TMatrix copy = original;
    TMatrix assigned;
    assigned.SetSize(3, 3);
    assigned = original;
    original.Put(2, 2, 99.0L);
    TMatrix moved = std::move(original);
    TMatrix movedOver;
    movedOver.SetSize(4, 4);
    movedOver = std::move(moved);
    // A moved-from matrix takes a new size like any other.
    moved.SetSize(1, 1); // NOLINT(bugprone-use-after-move)
    for (const TMatrix* matrix : {&copy, &assigned}) {
        EXPECT_EQ(matrix->Get(2, 2), 22.0L);
        EXPECT_EQ(matrix->ColumnListCount(), 2);
    }
    EXPECT_EQ(movedOver.Get(2, 2), 99.0L);
    // A column that grows after SetSize still works, in the copy as in the original.
    copy.ColumnList(1).Resize(5);
    movedOver.ColumnList(1).Resize(5);
    EXPECT_EQ(copy.Get(5, 2), 0.0L);
    EXPECT_EQ(movedOver.Get(2, 2), 99.0L);
}

// The rows of the written cells of a column, in the order the column keeps them.
std::vector<int> WrittenRows(const TMatrixColumn& column) {
    std::vector<int> rows;
    for (const TMatrixCell& cell : column.Cells()) {
        rows.push_back(cell.Row);
    }
    return rows;
}

struct TWriteOrderCase {
    const char* name;
    std::vector<int> rows; // one-based rows written into column 2, in this order
};

void PrintTo(const TWriteOrderCase& c, std::ostream* os) { *os << c.name; }

class MatrixWriteOrderTest : public testing::TestWithParam<TWriteOrderCase> {};

// Whatever the order of writing, a column holds one cell per written row, in increasing row
// order, each with the last value written there; every other cell reads 0.
TEST_P(MatrixWriteOrderTest, KeepsOneCellPerWrittenRowInRowOrder) {
    TMatrix matrix;
    matrix.SetSize(9, 3);
    for (int row : GetParam().rows) {
        matrix.Put(row, 2, 1.0L);
        matrix.Put(row, 2, Extended(row) * 10.0L);
    }
    std::vector<int> expected;
    for (int row : GetParam().rows) {
        expected.push_back(row - 1);
    }
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(WrittenRows(matrix.ColumnList(1)), expected);
    for (int row = 1; row <= 9; ++row) {
        bool written = std::find(expected.begin(), expected.end(), row - 1) != expected.end();
        EXPECT_EQ(matrix.Get(row, 2), written ? Extended(row) * 10.0L : 0.0L) << row;
    }
    EXPECT_TRUE(matrix.ColumnList(0).Cells().empty());
    EXPECT_TRUE(matrix.ColumnList(2).Cells().empty());
}

const TWriteOrderCase WriteOrderCases[] = {
    {"Downwards", {1, 3, 4, 9}},
    {"Upwards", {9, 4, 3, 1}},
    {"Mixed", {5, 1, 9, 2, 7}},
    {"Twice", {4, 2, 4, 8, 2}},
    {"EveryRow", {2, 1, 3, 5, 4, 6, 9, 8, 7}},
};

INSTANTIATE_TEST_SUITE_P(Orders, MatrixWriteOrderTest, testing::ValuesIn(WriteOrderCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A 0 written where nothing is stores nothing; over a written cell it is kept as that cell's value.
TEST(Matrix, ZeroIsStoredOnlyOverAWrittenCell) {
    TMatrix matrix;
    matrix.SetSize(4, 1);
    matrix.Put(2, 1, 0.0L);
    matrix.Put(3, 1, 1e-60L); // rounds to 0 when stored
    EXPECT_TRUE(matrix.ColumnList(0).Cells().empty());
    matrix.Put(4, 1, 4.0L);
    matrix.Put(4, 1, 0.0L);
    EXPECT_EQ(WrittenRows(matrix.ColumnList(0)), std::vector<int>{3});
    EXPECT_EQ(matrix.Get(4, 1), 0.0L);
    EXPECT_EQ(matrix.Get(2, 1), 0.0L);
}

// A column that shrinks forgets the cells past its end, so that growing again gives zeros.
TEST(Matrix, ShrunkColumnForgetsItsLowerCells) {
    TMatrix matrix;
    matrix.SetSize(5, 1);
    for (int row = 1; row <= 5; ++row) {
        matrix.Put(row, 1, Extended(row));
    }
    TMatrixColumn& column = matrix.ColumnList(0);
    column.Resize(2);
    EXPECT_EQ(IndexErrorOf([&] { matrix.Get(3, 1); }), "List index out of bounds (2)");
    EXPECT_EQ(IndexErrorOf([&] { column.Resize(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(column.Count(), 2);
    column.Resize(5);
    EXPECT_EQ(WrittenRows(column), (std::vector<int>{0, 1}));
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(matrix.Get(row, 1), 0.0L);
    }
    EXPECT_EQ(matrix.Get(2, 1), 2.0L);
}

struct TFillCase {
    const char* name;
    std::vector<int> written; // zero-based rows holding a cell before the fill
    std::vector<int> filled;  // rows without one, in increasing order
};

void PrintTo(const TFillCase& c, std::ostream* os) { *os << c.name; }

class MatrixFillTest : public testing::TestWithParam<TFillCase> {};

// Cells written together, each at the position Position gives before any of them is written,
// end as they would one at a time: in row order, every cell with its own value.
TEST_P(MatrixFillTest, WritesTheCellsAsOneAtATime) {
    TMatrix together;
    together.SetSize(40, 1);
    for (int row : GetParam().written) {
        together.Put(row + 1, 1, Extended(row) + 0.5L);
    }
    TMatrix oneAtATime = together;
    TMatrixColumn& column = together.ColumnList(0);
    std::vector<TMatrixFill> fills;
    for (int row : GetParam().filled) {
        fills.push_back({column.Position(row), {row, Extended(row + 1) * 10.0L}});
        oneAtATime.Put(row + 1, 1, Extended(row + 1) * 10.0L);
    }
    column.Insert(fills);
    EXPECT_EQ(WrittenRows(column), WrittenRows(oneAtATime.ColumnList(0)));
    for (int row = 1; row <= 40; ++row) {
        EXPECT_EQ(together.Get(row, 1), oneAtATime.Get(row, 1)) << row;
    }
}

const TFillCase FillCases[] = {
    {"IntoAnEmptyColumn", {}, {3, 4, 30}},
    {"AboveEveryCell", {5, 9}, {0, 2}},
    {"SeveralInOneGap", {1, 20}, {4, 5, 6}},
    {"BetweenAndBelow", {0, 3, 6, 9, 12, 15, 18, 21, 24}, {1, 7, 8, 22, 25, 39}},
    {"PastTheFirstRoom", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
};

INSTANTIATE_TEST_SUITE_P(Fills, MatrixFillTest, testing::ValuesIn(FillCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The allocation model's tableau of 200,000 funds: a dense block would take 320 GB; cells that
// were never written take no room.
TEST(Matrix, CellsNeverWrittenTakeNoRoom) {
    const int funds = 200000;
    TMatrix matrix;
    matrix.SetSize(funds + 5, funds + 1);
    for (int j = 1; j <= funds; ++j) {
        matrix.Put(5 + j, j + 1, -1.0L);
    }
    EXPECT_EQ(matrix.Get(funds + 5, funds + 1), -1.0L);
    EXPECT_EQ(matrix.Get(funds + 5, funds), 0.0L);
    EXPECT_EQ(matrix.Get(1, 1), 0.0L);
    EXPECT_EQ(matrix.ColumnList(funds).Count(), funds + 5);
    EXPECT_EQ(WrittenRows(matrix.ColumnList(funds)), std::vector<int>{funds + 4});
}

TEST(Matrix, PutRoundsToSixByteReal) {
    TMatrix matrix;
    matrix.SetSize(1, 1);
    matrix.Put(1, 1, 0.1L);
    EXPECT_NE(matrix.Get(1, 1), 0.1L);
    EXPECT_EQ(matrix.Get(1, 1), FromReal6(ToReal6(0.1L)));
}

} // namespace
