// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ResultsText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/PortfolioJson.h"
#include "logic/NameOrder.h"
#include "logic/PlanTexts.h"
#include "logic/ResultTexts.h"
#include "optimizer/HoldingsPlan.h"
#include "portfolio/FieldRanges.h"

namespace {

// Turns a solved analysis into plain text or JSON members. PrintResults writes the totals, the
// caps, the split and the funds by name, and goes on to PrintPlan only when there are holdings.
// The JSON takes two steps: TResultFigures copies what is needed out of the optimizer, and
// WriteResultsJson later writes from that copy alone. The text tables line up only because
// headings and rows share the same column widths.
constexpr std::size_t NameColumnWidth = LongestName + 2; // the longest name and two blanks
constexpr std::size_t AmountColumnWidth = 12;

// Counts the bytes that do not continue a UTF-8 sequence (those not of the form 10xxxxxx). An e
// with an acute accent is the bytes C3 A9: C3 counts, A9 does not, so the result is 1.
std::size_t CharacterCount(const std::string& utf8) {
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Pads by characters, not bytes, so accented names keep the next column in line. A name that fills
// the column still gets one blank, which keeps it apart from the figure after it; the comparison
// also keeps the unsigned subtraction from wrapping.
std::string PaddedName(const std::string& name) {
    const std::size_t count = CharacterCount(name);
    return name + std::string(count < NameColumnWidth ? NameColumnWidth - count : 1, ' ');
}

// Measures in bytes, which is enough for figures and headings in ASCII. Text wider than the column
// is returned whole, never cut.
std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// The details list: the funds the window shows, sorted by name as its list sorts its rows.
std::vector<TShownFund> FundsByName(const TPortfolioOptimizer& optimizer) {
    std::vector<TShownFund> funds = ShownFunds(optimizer, ",");
    // Stable, so funds whose names compare equal stay in the order ShownFunds gave them.
    std::stable_sort(funds.begin(), funds.end(),
                     [](const TShownFund& a, const TShownFund& b) { return CompareNames(a.Name, b.Name) < 0; });
    return funds;
}

void PrintPlan(std::ostream& out, const TPortfolioOptimizer& optimizer) {
    const TPlanTexts plan = PlanTextsOf(PlanOf(optimizer), optimizer.Portfolio.Goal, ",");
    // The trade column is six wider than the others; the rows below repeat the same widths and
    // have to change together with this heading.
    out << '\n'
        << PaddedName("Plan") << RightAligned("Held", AmountColumnWidth) << RightAligned("Trade", AmountColumnWidth + 6)
        << RightAligned("After", AmountColumnWidth) << '\n';
    for (const TPlanRow& row : plan.Rows) {
        out << PaddedName(row.Name) << RightAligned(row.Held, AmountColumnWidth)
            << RightAligned(row.Trade, AmountColumnWidth + 6) << RightAligned(row.After, AmountColumnWidth) << '\n';
    }
    out << "\n            Before     After      Goal\n";
    const auto splitRow = [&out](const std::string& assetClass, const std::string& before, const std::string& after,
                                 const std::string& goal) {
        // The class name and the first figure share 18 characters, so "Stocks" leaves 12 for the
        // figure. That puts its end under the end of "Before", and the two columns of 10 end at 28
        // and 38 like their headings. The subtraction is unsigned, so a name must not be longer
        // than 18.
        out << assetClass << RightAligned(before, 18 - assetClass.size()) << RightAligned(after, 10)
            << RightAligned(goal, 10) << '\n';
    };
    splitRow("Stocks", plan.BeforeStocks, plan.AfterStocks, plan.GoalStocks);
    splitRow("Bonds", plan.BeforeBonds, plan.AfterBonds, plan.GoalBonds);
    splitRow("Cash", plan.BeforeCash, plan.AfterCash, plan.GoalCash);
    out << "\nNot Placed        " << plan.NotPlaced << '\n';
}

} // namespace

void PrintResults(std::ostream& out, const TPortfolioOptimizer& optimizer) {
    const TResultTexts texts = ResultTextsOf(optimizer, ",");
    out << "Allocation Goal   " << texts.Goal << '\n';
    out << "Amount Invested   " << texts.Amount << '\n';
    out << "Maximum Return    " << texts.Return << '\n';
    for (const TCapText& cap : CapTextsOf(optimizer)) {
        out << cap.Label << ": " << cap.Cap << ", " << cap.Reached << '\n';
    }

    out << "\n            Actual   Desired\n";
    auto splitRow = [&out](const std::string& assetClass, const std::string& actual, const std::string& desired) {
        // The same 18 and 10 as in the plan's split; the figures end under "Actual" and "Desired".
        out << assetClass << RightAligned(actual, 18 - assetClass.size()) << RightAligned(desired, 10) << '\n';
    };
    splitRow("Stocks", texts.ActualStocks, texts.DesiredStocks);
    splitRow("Bonds", texts.ActualBonds, texts.DesiredBonds);
    splitRow("Cash", texts.ActualCash, texts.DesiredCash);

    out << '\n' << PaddedName("Fund Name") << RightAligned("Amount", AmountColumnWidth) << '\n';
    for (const TShownFund& fund : FundsByName(optimizer)) {
        out << PaddedName(fund.Name) << RightAligned(fund.AmountText, AmountColumnWidth) << '\n';
    }
    if (optimizer.HasHoldings) {
        PrintPlan(out, optimizer);
    }
    for (const std::string& note : optimizer.Notes) {
        out << "\nNote\n" << note << '\n';
    }
}

// Funds is not among the initialisers because its source depends on HasHoldings; the body fills
// it. Reached is worked out even with no cap set, and the writer leaves out the parts whose cap is
// 0.
TResultFigures::TResultFigures(const TPortfolioOptimizer& optimizer)
    : Goal(optimizer.Portfolio.Goal),
      HasHoldings(optimizer.HasHoldings),
      TotalInvested(optimizer.TotalInvested),
      OptimizedReturn(optimizer.OptimizedReturn),
      ActualStocks(optimizer.ActualStocks),
      ActualBonds(optimizer.ActualBonds),
      ActualCash(optimizer.ActualCash),
      Notes(optimizer.Notes),
      MaxFundShare(optimizer.Portfolio.MaxFundShare),
      MaxAverageRisk(optimizer.Portfolio.MaxAverageRisk),
      Reached(TAllocationModel(optimizer.Portfolio).CapsReached(optimizer.Amounts)) {
    if (HasHoldings) {
        for (const TPlanFund& fund : PlanOf(optimizer).Funds) {
            Funds.push_back({.Name = fund.Name, .Amount = fund.After, .Held = fund.Held, .Trade = fund.Trade()});
        }
        return;
    }
    Funds.reserve(std::size_t(optimizer.Portfolio.Funds.Count()));
    for (int i = 0; i < optimizer.Portfolio.Funds.Count(); ++i) {
        // Amounts pairs with the funds by index. Held and Trade are only placeholders here, since
        // WriteResultsJson skips both without holdings.
        Funds.push_back({.Name = optimizer.Portfolio.Funds.Items(i).Name.str(),
                         .Amount = optimizer.Amounts.Items(i).Value,
                         .Held = 0.0L,
                         .Trade = 0.0L});
    }
}

// Writes members only, without braces of its own, so the caller must have an object open and must
// close it afterwards.
void WriteResultsJson(TJsonWriter& writer, const TResultFigures& figures) {
    writer.Key("goal");
    WriteAssetInfoJson(writer, figures.Goal);
    writer.Key("funds");
    writer.BeginArray();
    for (const TResultFigures::TFund& fund : figures.Funds) {
        writer.BeginObject();
        writer.String("name", fund.Name);
        writer.Number("amount", fund.Amount);
        if (figures.HasHoldings) {
            writer.Number("held", fund.Held);
            writer.Number("trade", fund.Trade);
        }
        writer.End();
    }
    writer.End();
    const std::pair<const char*, Real6> totals[] = {{"totalInvested", figures.TotalInvested},
                                                    {"optimizedReturn", figures.OptimizedReturn},
                                                    {"actualStocks", figures.ActualStocks},
                                                    {"actualBonds", figures.ActualBonds},
                                                    {"actualCash", figures.ActualCash}};
    for (const auto& [key, value] : totals) {
        writer.Number(key, value);
    }
    if (figures.MaxFundShare != 0) {
        writer.Integer("maxFundShare", figures.MaxFundShare);
        writer.Number("largestFundShare", figures.Reached.LargestShare);
    }
    if (figures.MaxAverageRisk != 0) {
        // Tenths again: 35 becomes 3.5, on the same scale as the average risk written next to it.
        writer.Number("maxAverageRisk", figures.MaxAverageRisk / 10.0);
        writer.Number("averageRisk", figures.Reached.AverageRisk);
    }
    writer.Key("notes");
    writer.Strings(figures.Notes);
}
