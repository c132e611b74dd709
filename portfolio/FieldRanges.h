// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each field of a portfolio takes. The windows' fields, the analyze command's check of a
// portfolio read from a file, and create and import all read their ranges here, so that every file
// the program writes can be analysed and every message names the same bounds.
#include <cstddef>

// A closed range of values; a NaN lies in none.
struct TFieldRange {
    double Lowest;
    double Highest;

    constexpr bool Holds(long double value) const { return value >= Lowest && value <= Highest; }
};

// Whole dollars, seven digits: the amounts invested and to invest, and each fund's minimum.
inline constexpr int LargestAmount = 9999999;
inline constexpr TFieldRange AmountRange{0.0, LargestAmount};
// The shares of the goal and of each fund's own split, in percent.
inline constexpr TFieldRange ShareRange{0.0, 100.0};
// A fund's expected return, in percent.
inline constexpr TFieldRange ReturnRange{-100.0, 100.0};
// The characters of a fund's, a goal's or a split's name: what a portfolio file's record stores.
inline constexpr std::size_t LongestName = 30;
// The most selected funds one analysis takes; a larger portfolio is refused before anything is
// built for it. The tableau keeps only its written cells, a handful per fund, so the analysis
// itself grows in proportion to the funds; what shows the results (the results window, the printed
// report, explain) grows faster, and the limit is where every view of an analysis stays usable
// (the figures are in the README).
inline constexpr int MaxAnalysedFunds = 10000;
