// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/ResultTexts.h"

#include "optimizer/AllocationModel.h"
#include "portfolio/NumberFormat.h"

namespace {
// Supplies the texts that the results window and the report share, so that both show the same
// figures. ResultTextsOf and CapTextsOf format the optimizer's totals and the caps. ShownFunds
// picks the funds worth a row, and its list is what PieSlicesOf expects, so rows and slices keep
// one order. NotesText joins the notes and evens out their line breaks.
constexpr std::string_view PercentPattern = "0.0%;-0.0%";

std::string Percent(Extended value) { return FormatFloat(PercentPattern, value); }
} // namespace

TResultTexts ResultTextsOf(const TPortfolioOptimizer& optimizer, std::string_view thousandsSeparator) {
    const TAssetInfo& goal = optimizer.Portfolio.Goal;
    TResultTexts texts;
    texts.Goal = goal.Name.str();
    texts.Amount = FormatFloat(DollarPattern, optimizer.TotalInvested, thousandsSeparator);
    texts.Return = Percent(optimizer.OptimizedReturn);
    texts.ActualStocks = Percent(optimizer.ActualStocks);
    texts.ActualBonds = Percent(optimizer.ActualBonds);
    texts.ActualCash = Percent(optimizer.ActualCash);
    texts.DesiredStocks = Percent(goal.Stocks);
    texts.DesiredBonds = Percent(goal.Bonds);
    texts.DesiredCash = Percent(goal.Cash);
    return texts;
}

std::vector<TCapText> CapTextsOf(const TPortfolioOptimizer& optimizer) {
    const TPortfolioInfo& portfolio = optimizer.Portfolio;
    std::vector<TCapText> texts;
    // A cap of 0 is off. With both off, no allocation model is built.
    if (portfolio.MaxFundShare == 0 && portfolio.MaxAverageRisk == 0) {
        return texts;
    }
    const TAllocationModel::TCapsReached reached = TAllocationModel(portfolio).CapsReached(optimizer.Amounts);
    if (portfolio.MaxFundShare != 0) {
        texts.push_back({.Label = "At most in one fund",
                         .Cap = std::to_string(portfolio.MaxFundShare) + " %",
                         .Reached = "largest " + FormatFloat("0.0 %", reached.LargestShare)});
    }
    if (portfolio.MaxAverageRisk != 0) {
        // The cap is stored in tenths, so 35 is shown as "3.5"; the score reached gets a second
        // decimal to show how close it comes.
        texts.push_back({.Label = "Average risk at most",
                         .Cap = FormatFloat("0.0", portfolio.MaxAverageRisk / 10.0L),
                         .Reached = "plan " + FormatFloat("0.00", reached.AverageRisk)});
    }
    return texts;
}

std::vector<TShownFund> ShownFunds(const TPortfolioOptimizer& optimizer, std::string_view thousandsSeparator) {
    std::vector<TShownFund> shown;
    const TFundInfoList& funds = optimizer.Portfolio.Funds;
    for (int i = 0; i < optimizer.Amounts.Count(); ++i) {
        // Amounts and Funds run in parallel: item i of both is the same fund, so the two lists
        // must keep the same order.
        Extended amount = optimizer.Amounts.Items(i).Value;
        // An amount of exactly one dollar is left out.
        if (amount > 1.0L) {
            std::string amountText = FormatFloat(DollarPattern, amount, thousandsSeparator);
            shown.push_back({funds.Items(i).Name.str(), amount, amountText});
        }
    }
    return shown;
}

std::vector<TPieSlice> PieSlicesOf(const std::vector<TShownFund>& shown, TPieMark mark) {
    // The whole is the sum of the shown funds, not the total invested, so the slices fill the pie
    // even when small amounts are left out.
    Extended total = 0;
    for (const TShownFund& fund : shown) {
        total += fund.Amount;
    }
    std::vector<TPieSlice> slices;
    for (const TShownFund& fund : shown) {
        // 2,500 of 10,000 gives "25%", and a third gives "33.3%". Amounts from ShownFunds are
        // above 1, so the total is not zero here, and an empty list never reaches the division.
        std::string share = FormatFloat("##0.#%", fund.Amount * 100.0L / total);
        slices.push_back(
            {fund.Amount, fund.Name, mark == TPieMark::NameAndShare ? fund.Name + " " + share : share, share});
    }
    return slices;
}

std::string NotesText(const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& note : notes) {
        // The break goes before a note, and only once there is text, so the result has no trailing
        // break from joining and empty notes at the start add no line.
        if (!text.empty()) {
            text += '\n';
        }
        for (std::size_t i = 0; i < note.size(); ++i) {
            // A lone CR becomes a line feed as well, and a lone LF is copied unchanged:
            // "a\r\nb\rc" comes out as three lines.
            if (note[i] == '\r') {
                text += '\n';
                if (i + 1 < note.size() && note[i + 1] == '\n') {
                    ++i; // CR LF is one line break
                }
            } else {
                text += note[i];
            }
        }
    }
    return text;
}
