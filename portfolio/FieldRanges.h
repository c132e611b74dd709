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

// Whole dollars, seven digits: the amounts invested and to invest, each fund's minimum, what a fund
// holds today and the smallest buy of a plan.
inline constexpr int LargestAmount = 9999999;
inline constexpr TFieldRange AmountRange{0.0, LargestAmount};
// The shares of the goal and of each fund's own split, in percent.
inline constexpr TFieldRange ShareRange{0.0, 100.0};
// A fund's expected return, in percent.
inline constexpr TFieldRange ReturnRange{-100.0, 100.0};
// The characters of a fund's, a goal's or a split's name: what a portfolio file's record stores.
inline constexpr std::size_t LongestName = 30;
// A fund's risk score, 1 (lowest) to 7; NoRiskScore when it has none.
inline constexpr int NoRiskScore = 0;
inline constexpr TFieldRange RiskScoreRange{1.0, 7.0};
// A fund's ticker or ISIN: at most this many visible ASCII characters (no blanks), empty for none.
inline constexpr std::size_t LongestIdentifier = 12;
constexpr bool IsIdentifierCharacter(char c) { return c > ' ' && c <= '~'; }
// The cap on one fund's share of the total, in whole percent; 0 is no cap.
inline constexpr TFieldRange MaxFundShareRange{0.0, 100.0};
// The cap on the amount-weighted average risk score, in tenths of a score (1.0 to 7.0); 0 is off.
inline constexpr TFieldRange MaxAverageRiskRange{10.0, 70.0};
// The most selected funds one analysis takes; a larger portfolio is refused before anything is
// built for it. The tableau keeps only its written cells, a handful per fund, so the analysis
// itself grows in proportion to the funds; what shows the results (the results window, the printed
// report, explain) grows faster, and the limit is where every view of an analysis stays usable
// (the figures are in the README).
inline constexpr int MaxAnalysedFunds = 10000;
