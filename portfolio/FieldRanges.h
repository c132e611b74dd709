// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each field of a portfolio takes. The windows' fields, the analyze command's check of a
// portfolio read from a file, and create and import all read their ranges here, so that every file
// the program writes can be analysed and every message names the same bounds.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "portfolio/Real6.h"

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
bool IsIdentifier(std::string_view text);
// What an identifier must be, as the end of a message: "must be at most 12 ...".
std::string IdentifierRuleText();
// The cap on one fund's share of the total, in whole percent; 0 is no cap.
inline constexpr TFieldRange MaxFundShareRange{0.0, 100.0};
// The cap on the amount-weighted average risk score as the portfolio keeps it, in tenths of a score
// (the risk scores' range, 1.0 to 7.0); 0 is off.
inline constexpr TFieldRange MaxAverageRiskRange{10.0 * RiskScoreRange.Lowest, 10.0 * RiskScoreRange.Highest};
// The most selected funds one analysis takes; a larger portfolio is refused before anything is
// built for it. The tableau keeps only its written cells, a handful per fund, so the analysis
// itself grows in proportion to the funds; what shows the results (the results window, the printed
// report, explain) grows faster, and the limit is where every view of an analysis stays usable
// (the figures are in the README).
inline constexpr int MaxAnalysedFunds = 10000;
// The most funds a portfolio file may hold; the reader refuses a file that claims more before it
// reads a fund, and no save writes one. Ten times what an analysis takes, so that a file can keep
// many funds unticked beside those analysed, while a read stays small: 100,000 records are 9.6 MB
// (11.4 MB with a plan block), read in under 0.1 s into about 40 MB. Without a limit only the
// file's size bounds the count, and a sparse file of 2 GiB claims 22 million funds (5 GB read).
inline constexpr int MaxFileFunds = 100000;

// The characters the windows' fields hold: an amount's seven digits, a goal share's "100", a
// fund's share as "33.3" and its return as "12.25".
inline constexpr int AmountFieldLength = 7;
inline constexpr int GoalShareFieldLength = 3;
inline constexpr int FundShareFieldLength = 4;
inline constexpr int ReturnFieldLength = 5;
static_assert(LargestAmount == 9999999 && AmountFieldLength == 7, "an amount field holds every amount");

// Whether a fund's split totals 100 percent, as the fund editor takes it. Each share and each
// partial sum is rounded to Real6, so shares whose decimal sum is exactly 100 (16.2 and 83.8) can
// come out a unit in the last place away from it. The editor's share fields hold at most
// FundShareFieldLength characters, so a decimal sum other than 100 is at least 0.001 away, while
// the rounding stays below 10^-8: a total within Epsilon of 100 is 100.
bool IsHundredPercent(Real6 total);

// The values a user gives a portfolio, each in a field of a window, a member of create's document
// and (for a fund) a column of import's table. A new field gets a row here and in FieldRules.
enum class TField {
    Invested,
    ToInvest,
    GoalShare,
    FundReturn,
    FundShare,
    FundMinimum,
    FundHeld,
    FundRiskScore,
    SmallestBuy,
    MaxFundShare,
    MaxAverageRisk
};

struct TFieldRule {
    TField Field;
    TFieldRange Range;
    // The bounds as the analysis's messages show them: a number pattern (NumberFormat.h).
    std::string_view BoundsPattern;
    // What the analysis's message says of a value outside the range, before "between ...";
    // "{fund}" stands for the fund's name.
    std::string_view Subject;
};

inline constexpr TFieldRule FieldRules[] = {
    {TField::Invested, AmountRange, "$,0", "The amounts invested and to invest must lie"},
    {TField::ToInvest, AmountRange, "$,0", "The amounts invested and to invest must lie"},
    {TField::GoalShare, ShareRange, "0%", "The shares of the allocation goal must each lie"},
    {TField::FundReturn, ReturnRange, "0%;-0%", "The return of \"{fund}\" must lie"},
    {TField::FundShare, ShareRange, "0%", "The asset allocation shares of \"{fund}\" must each lie"},
    {TField::FundMinimum, AmountRange, "$,0", "The minimum investment amount of \"{fund}\" must lie"},
    {TField::FundHeld, AmountRange, "$,0", "The amount held in \"{fund}\" must lie"},
    // A score, or none: NoRiskScore lies outside the range and is not checked against it.
    {TField::FundRiskScore, RiskScoreRange, "0", "The risk score of \"{fund}\" must lie"},
    {TField::SmallestBuy, AmountRange, "$,0", "The smallest buy must lie"},
    {TField::MaxFundShare, MaxFundShareRange, "0%", "The cap on one fund's share must lie"},
    // In scores, as the user gives it, not in the tenths that the portfolio keeps; 0 (off) is
    // not checked against it.
    {TField::MaxAverageRisk, RiskScoreRange, "0.0", "The cap on the average risk must lie"},
};

constexpr bool FieldRulesInOrder() {
    for (std::size_t i = 0; i < std::size(FieldRules); ++i) {
        if (FieldRules[i].Field != TField(i)) {
            return false;
        }
    }
    return true;
}
static_assert(FieldRulesInOrder(), "FieldRules holds one row a field, in the order of TField");

inline const TFieldRule& RuleOf(TField field) { return FieldRules[std::size_t(field)]; }

inline bool FieldHolds(TField field, long double value) { return RuleOf(field).Range.Holds(value); }

// "must lie between -100 and 100": the bounds as plain numbers, as create and import word them.
std::string OutsideRangeText(TField field);

// The analysis's message for a value outside the range of field, of the fund named fundName:
// "The return of "Fund 1" must lie between -100% and 100%."
std::string OutsideRangeMessage(TField field, std::string_view fundName = {});
