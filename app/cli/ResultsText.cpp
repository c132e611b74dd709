/*
 * Renders the figures of an optimizer that has already run, as aligned text or as members added to
 * a JSON document. Both forms pair Portfolio.Funds with Amounts by index, so the two lists must
 * keep the same order. The text drops small amounts and sorts by name, while the JSON keeps every
 * fund in its original order with unrounded numbers.
 */
#include "ResultsText.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QString>

#include "Collation.h"
#include "NumberFormat.h"
#include "PortfolioJson.h"

namespace {

constexpr const char* PercentPattern = "0.0%;-0.0%";
constexpr const char* DollarPattern = "$,0;$-,0";
constexpr std::size_t NameColumnWidth = 32; // names hold at most 30 characters
constexpr std::size_t AmountColumnWidth = 12;

// A fund is listed only when more than one dollar goes into it; totals include every fund.
constexpr Extended ShownAmountAbove = 1.0L;

std::size_t CharacterCount(const std::string& utf8) {
    // Continuation bytes in UTF-8 have the form 10xxxxxx and are skipped, so "é", stored as two
    // bytes, counts as one character.
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string PaddedName(const std::string& name) {
    const std::size_t count = CharacterCount(name);
    // "Fund Name" has 9 characters and gets 23 spaces; a name of 32 or more still gets one, which
    // keeps it apart from the amount.
    return name + std::string(count < NameColumnWidth ? NameColumnWidth - count : 1, ' ');
}

// Measures bytes, unlike PaddedName, so it lines up only ASCII text; text that is already too wide
// is returned whole, never cut.
std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

struct TShownFund {
    std::string Name;
    Extended Amount;
};

// The details list: the funds above the threshold, sorted by name as the list sorts its rows.
std::vector<TShownFund> ShownFunds(const TPortfolioOptimizer& optimizer) {
    std::vector<TShownFund> funds;
    for (int i = 0; i < optimizer.Portfolio.Funds.Count(); ++i) {
        const Extended amount = optimizer.Amounts.Items(i).Value;
        // The comparison is strict: a fund with exactly one dollar is left out.
        if (amount > ShownAmountAbove) {
            funds.push_back({optimizer.Portfolio.Funds.Items(i).Name.str(), amount});
        }
    }
    // Stable, so funds whose names compare equal stay in fund order and the output is repeatable.
    std::stable_sort(funds.begin(), funds.end(), [](const TShownFund& a, const TShownFund& b) {
        return CompareNames(QString::fromStdString(a.Name), QString::fromStdString(b.Name)) < 0;
    });
    return funds;
}

} // namespace

void PrintResults(std::ostream& out, const TPortfolioOptimizer& optimizer) {
    const TAssetInfo& goal = optimizer.Portfolio.Goal;
    out << "Allocation Goal   " << goal.Name.str() << '\n';
    out << "Amount Invested   " << FormatFloat(DollarPattern, optimizer.TotalInvested) << '\n';
    out << "Maximum Return    " << FormatFloat(PercentPattern, optimizer.OptimizedReturn) << '\n';

    out << "\n            Actual   Desired\n";
    auto splitRow = [&out](const char* assetClass, Real6 actual, Real6 desired) {
        // The label and the actual share fill 18 columns: "Stocks" takes 6 and leaves 12 for the
        // number. The desired share ends at column 28, so both line up with the right edges of the
        // headings above.
        out << assetClass << RightAligned(FormatFloat(PercentPattern, actual), 18 - std::string(assetClass).size())
            << RightAligned(FormatFloat(PercentPattern, desired), 10) << '\n';
    };
    splitRow("Stocks", optimizer.ActualStocks, goal.Stocks);
    splitRow("Bonds", optimizer.ActualBonds, goal.Bonds);
    splitRow("Cash", optimizer.ActualCash, goal.Cash);

    out << '\n' << PaddedName("Fund Name") << RightAligned("Amount", AmountColumnWidth) << '\n';
    for (const TShownFund& fund : ShownFunds(optimizer)) {
        out << PaddedName(fund.Name) << RightAligned(FormatFloat(DollarPattern, fund.Amount), AmountColumnWidth) << '\n';
    }
    for (const std::string& note : optimizer.Notes) {
        out << "\nNote\n" << note << '\n';
    }
}

void AddResultsJson(TJson& document, const TPortfolioOptimizer& optimizer) {
    document["goal"] = AssetInfoToJson(optimizer.Portfolio.Goal);
    // Made an array explicitly, so that a portfolio without funds gives [] and not null.
    TJson funds = TJson::array();
    for (int i = 0; i < optimizer.Portfolio.Funds.Count(); ++i) {
        // The library reads a braced list of pairs that each start with a string as an object,
        // here one with the members name and amount.
        funds.push_back({{"name", optimizer.Portfolio.Funds.Items(i).Name.str()},
                         {"amount", JsonNumber(optimizer.Amounts.Items(i).Value)}});
    }
    document["funds"] = funds;
    document["totalInvested"] = JsonNumber(optimizer.TotalInvested);
    document["optimizedReturn"] = JsonNumber(optimizer.OptimizedReturn);
    document["actualStocks"] = JsonNumber(optimizer.ActualStocks);
    document["actualBonds"] = JsonNumber(optimizer.ActualBonds);
    document["actualCash"] = JsonNumber(optimizer.ActualCash);
    document["notes"] = optimizer.Notes;
}
