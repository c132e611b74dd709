#pragma once
// A rectangle of bits, kept row by row in 64-bit words, with visits of a row's set bits in
// increasing order. The simplex workspace marks with it the tableau cells that may be nonzero.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class TBitTable {
public:
    TBitTable(int rows, int cols)
        : wordsPerRow_((std::size_t(cols) + 63) / 64), words_(std::size_t(rows) * wordsPerRow_) {}

    void Set(int row, int col) { SetIf(row, col, true); }
    // Set(row, col) when on is true, without a branch.
    void SetIf(int row, int col, bool on) { words_[Index(row, col)] |= std::uint64_t(on) << (col % 64); }

    // Calls visit(col) for every set bit of row, in increasing order of col.
    template <typename Visit>
    void ForEach(int row, Visit visit) const {
        const std::uint64_t* words = RowWords(row);
        for (std::size_t w = 0; w < wordsPerRow_; ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                visit(int(w * 64) + std::countr_zero(bits));
            }
        }
    }

    // The first col >= from, in increasing order, that is set in row a or in row b and for which
    // found(col) holds; -1 when there is none.
    template <typename Found>
    int FindInEither(int a, int b, int from, Found found) const {
        const std::uint64_t* wordsA = RowWords(a);
        const std::uint64_t* wordsB = RowWords(b);
        for (std::size_t w = std::size_t(from) / 64; w < wordsPerRow_; ++w) {
            std::uint64_t bits = wordsA[w] | wordsB[w];
            if (w == std::size_t(from) / 64) {
                bits &= ~std::uint64_t(0) << (from % 64);
            }
            for (; bits != 0; bits &= bits - 1) {
                int col = int(w * 64) + std::countr_zero(bits);
                if (found(col)) {
                    return col;
                }
            }
        }
        return -1;
    }

private:
    std::size_t Index(int row, int col) const { return std::size_t(row) * wordsPerRow_ + std::size_t(col) / 64; }
    const std::uint64_t* RowWords(int row) const { return words_.data() + std::size_t(row) * wordsPerRow_; }

    std::size_t wordsPerRow_;
    std::vector<std::uint64_t> words_;
};
