// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the results window and the printed report both show of a solved analysis: the texts of the
// overview and the two splits, and the funds that get a row and a slice.
#include <string>
#include <string_view>
#include <vector>

#include "optimizer/PortfolioOptimizer.h"
#include "portfolio/Real6.h"

// Amounts in whole dollars with the thousands separator: "$2,500".
inline constexpr std::string_view DollarPattern = "$,0;$-,0";

struct TResultTexts {
    std::string Goal;
    std::string Amount; // "$,0;$-,0"
    std::string Return; // "0.0%;-0.0%", as all six shares below
    std::string ActualStocks;
    std::string ActualBonds;
    std::string ActualCash;
    std::string DesiredStocks; // a share of Epsilon shows as 0.0%
    std::string DesiredBonds;
    std::string DesiredCash;
};

TResultTexts ResultTextsOf(const TPortfolioOptimizer& optimizer, std::string_view thousandsSeparator);

// A cap the investor set and how close the plan comes to it: "At most in one fund", "25 %",
// "largest 24.6 %"; "Average risk at most", "3.5", "plan 3.42".
struct TCapText {
    std::string Label;
    std::string Cap;
    std::string Reached;
};

// The caps that are set, the cap on one fund's share first; none without caps.
std::vector<TCapText> CapTextsOf(const TPortfolioOptimizer& optimizer);

// A fund the displays show: its amount is greater than one dollar. Smaller amounts still count in
// the totals and the split, which the optimizer computed over every fund.
struct TShownFund {
    std::string Name;
    Extended Amount = 0;
    std::string AmountText; // "$,0;$-,0"
};

// The shown funds in the order of the optimizer's fund list.
std::vector<TShownFund> ShownFunds(const TPortfolioOptimizer& optimizer, std::string_view thousandsSeparator);

// One slice of the pie per shown fund, in the same order; the legend shows Label. Mark is the
// slice's mark in full; Share, its share alone, is what a shortened mark keeps whole.
struct TPieSlice {
    Extended Value = 0;
    std::string Label;
    std::string Mark;
    std::string Share;
};

// What a slice's mark says: its share of the whole pie ("##0.#%"), on the report after the name.
enum class TPieMark { Share, NameAndShare };

std::vector<TPieSlice> PieSlicesOf(const std::vector<TShownFund>& shown, TPieMark mark);

// The notes as one text: a line per note, each note's own line breaks kept as line feeds.
std::string NotesText(const std::vector<std::string>& notes);
