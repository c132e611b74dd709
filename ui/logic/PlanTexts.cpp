// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/PlanTexts.h"

#include <algorithm>
#include <cmath>

#include "optimizer/AllocationModel.h"
#include "portfolio/NumberFormat.h"

namespace {

// Puts a computed plan into words for display and for a broker's order form. PlanTextsOf formats
// every fund as a row and sorts the rows by size of trade; ShortenedPlan then cuts that list and
// relies on its order, so that the rows it sums up are the smallest trades. TradeLines works from
// the plan itself and lists only real trades. All three use the same half-dollar test for what
// counts as a trade, so they agree on which funds are kept.
constexpr std::string_view DollarPattern = "$,0";
constexpr std::string_view PercentPattern = "0.0%;-0.0%";

// The sign is dropped because the pattern has no negative section; for trades, the words "Buy" and
// "Sell" carry the direction.
std::string Money(Extended value, std::string_view separator) {
    return FormatFloat(DollarPattern, std::fabs(value), separator);
}

std::string Percent(Extended value) { return FormatFloat(PercentPattern, value); }

// A trade the order form takes: a dollar or more once rounded.
bool IsTrade(Extended trade) { return std::fabs(trade) >= 0.5L; }

std::string TradeText(Extended trade, std::string_view separator) {
    // A trade of -0.3 gives "Keep", one of -7000 gives "Sell $7,000".
    if (!IsTrade(trade)) {
        return "Keep";
    }
    return (trade > 0.0L ? "Buy " : "Sell ") + Money(trade, separator);
}

// Largest first; a stable sort keeps equal ones in fund order.
template <typename T, typename Size>
void LargestFirst(std::vector<T>& items, Size size) {
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return size(a) > size(b); });
}

} // namespace

TPlanTexts PlanTextsOf(const TPlan& plan, const TAssetInfo& goal, std::string_view thousandsSeparator) {
    TPlanTexts texts;
    for (const TPlanFund& fund : plan.Funds) {
        texts.Rows.push_back({.Name = fund.Name,
                              .Held = Money(fund.Held, thousandsSeparator),
                              .Trade = TradeText(fund.Trade(), thousandsSeparator),
                              .After = Money(fund.After, thousandsSeparator),
                              .TradeValue = fund.Trade()});
    }
    // Sorted by magnitude, so a $7,000 sale stands above a $3,000 buy. The unrounded TradeValue is
    // compared, not the text.
    LargestFirst(texts.Rows, [](const TPlanRow& row) { return std::fabs(row.TradeValue); });
    texts.BeforeStocks = Percent(plan.Before.Stocks);
    texts.BeforeBonds = Percent(plan.Before.Bonds);
    texts.BeforeCash = Percent(plan.Before.Cash);
    texts.AfterStocks = Percent(plan.After.Stocks);
    texts.AfterBonds = Percent(plan.After.Bonds);
    texts.AfterCash = Percent(plan.After.Cash);
    // Only the goal's shares pass through ShareAsSet, since a zero share is held there as Epsilon;
    // the shares before and after are formatted as they are.
    texts.GoalStocks = Percent(ShareAsSet(goal.Stocks));
    texts.GoalBonds = Percent(ShareAsSet(goal.Bonds));
    texts.GoalCash = Percent(ShareAsSet(goal.Cash));
    texts.NotPlaced = Money(plan.NotPlaced, thousandsSeparator);
    return texts;
}

std::string TradeLines(const TPlan& plan) {
    std::vector<TPlanFund> sales;
    std::vector<TPlanFund> buys;
    for (const TPlanFund& fund : plan.Funds) {
        if (IsTrade(fund.Trade())) {
            (fund.Trade() < 0.0L ? sales : buys).push_back(fund);
        }
    }
    const auto size = [](const TPlanFund& fund) { return std::fabs(fund.Trade()); };
    LargestFirst(sales, size);
    LargestFirst(buys, size);
    std::string lines;
    for (const std::vector<TPlanFund>* trades : {&sales, &buys}) {
        for (const TPlanFund& fund : *trades) {
            // The separator is a fixed comma here, whatever the one the displays are given.
            lines += TradeText(fund.Trade(), ",") + " of " + fund.Name + "\n";
        }
    }
    return lines;
}

TShortPlan ShortenedPlan(const TPlanTexts& texts, std::size_t count, std::string_view thousandsSeparator) {
    TShortPlan shortened;
    // A count of 0 returns every row, which also keeps the unsigned count - 1 below from wrapping
    // round.
    if (texts.Rows.size() <= count || count == 0) {
        shortened.Rows = texts.Rows;
        return shortened;
    }
    // One line is given up for the sum: 15 rows with a count of 13 leave 12 rows and a rest of 3.
    shortened.Rows.assign(texts.Rows.begin(), texts.Rows.begin() + std::ptrdiff_t(count - 1));
    Extended bought = 0.0L;
    Extended sold = 0.0L;
    std::size_t trades = 0;
    for (std::size_t i = count - 1; i < texts.Rows.size(); ++i) {
        const Extended trade = texts.Rows[i].TradeValue;
        // Kept funds still count among the remaining funds, but not as trades. The sums add
        // unrounded trades, so they can differ slightly from the sum of rounded texts.
        if (IsTrade(trade)) {
            ++trades;
            (trade > 0.0L ? bought : sold) += std::fabs(trade);
        }
    }
    // At least 2, since there are more rows than count; the plural "funds" therefore fits.
    const std::size_t rest = texts.Rows.size() - (count - 1);
    const std::string funds = FormatFloat(",0", Extended(rest), thousandsSeparator) + " more funds";
    shortened.Rest = trades == 0
                         ? funds + ", each kept as it is"
                         : funds + ": " + FormatFloat(",0", Extended(trades), thousandsSeparator) + " trades, buy " +
                               Money(bought, thousandsSeparator) + ", sell " + Money(sold, thousandsSeparator);
    return shortened;
}
