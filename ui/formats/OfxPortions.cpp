// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/OfxPortions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "logic/AsciiCase.h"
#include "logic/FundEntry.h"

namespace {

// Portions whose percentages miss 100 by no more than this (rounding of the statement's writer)
// still make a split; the fund editor's own check decides what it then takes.
constexpr double PercentSlack = 1e-6;

// Percent stays empty until a readable PERCENT arrives, and a portion still without one costs the
// fund its split.
struct TPortion {
    std::string AssetClass;
    std::optional<double> Percent;
};

// One fund's description while its MFINFO is being read.
struct TFundDescription {
    std::string Id;
    std::vector<TPortion> Portions;
    bool InAssetClasses = false;
};

// The whole text must be a number: "60" gives 60, while "60%" and an empty text give none.
// from_chars also accepts "inf" and "nan", hence the test for a finite value.
std::optional<double> PercentOf(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<TStatementSplit> SplitOf(const std::vector<TPortion>& portions) {
    TStatementSplit split;
    for (const TPortion& portion : portions) {
        if (!portion.Percent) {
            // One unusable portion voids the split, since the rest would describe only part of the
            // fund.
            return std::nullopt;
        }
        const std::optional<TStatementSplit> part = OfxClassSplit(portion.AssetClass, *portion.Percent);
        if (!part) {
            return std::nullopt;
        }
        split.Stocks += part->Stocks;
        split.Bonds += part->Bonds;
        split.Cash += part->Cash;
    }
    const double total = split.Stocks + split.Bonds + split.Cash;
    // Portions of 60, 30 and 10 pass. Three of 33.3 make 99.9, which misses 100 by far more than
    // the slack, and give no split.
    if (portions.empty() || std::abs(total - 100.0) > PercentSlack) {
        return std::nullopt;
    }
    return split;
}

} // namespace

std::optional<TStatementSplit> OfxClassSplit(std::string_view assetClass, double percent) {
    if (percent < 0.0 || percent > 100.0) {
        return std::nullopt;
    }
    // Case and blanks around the name do not matter, so " LargeStock " counts as stocks.
    const std::string name = AsciiLowerCase(TrimBlanks(assetClass));
    TStatementSplit split;
    if (name == "largestock" || name == "smallstock" || name == "intlstock") {
        split.Stocks = percent;
    } else if (name == "domesticbond" || name == "intlbond") {
        split.Bonds = percent;
    } else if (name == "moneymrkt") {
        split.Cash = percent;
    } else {
        return std::nullopt; // OTHER, or a class this program does not know
    }
    return split;
}

// Goes from tag to tag and lets the first DTASOF after an INVSTMTRS tag decide. A DTASOF before
// that, such as a bank statement's, is passed over.
std::string OfxStatementDate(std::string_view text) {
    bool inStatement = false;
    for (std::size_t pos = text.find('<'); pos != std::string_view::npos;) {
        const std::size_t close = text.find('>', pos);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string tag = AsciiLowerCase(text.substr(pos + 1, close - pos - 1));
        // Moves on to the next tag now, so that the value is the text between close and pos. With
        // no further tag pos is npos, and the value runs to the end.
        pos = text.find('<', close);
        inStatement = inStatement || tag == "invstmtrs";
        if (inStatement && tag == "dtasof") {
            const std::string value =
                TrimBlanks(text.substr(close + 1, pos == std::string_view::npos ? pos : pos - close - 1));
            // Only the first 8 characters have to be digits, so "20261231120000" gives 2026-12-31
            // and the time is ignored.
            const bool digits = value.size() >= 8 && std::all_of(value.begin(), value.begin() + 8,
                                                                 [](char c) { return c >= '0' && c <= '9'; });
            // stoi runs only on checked digits and so cannot throw. Without digits the month is 0,
            // which the range test below turns into an empty date.
            const int month = digits ? std::stoi(value.substr(4, 2)) : 0;
            const int day = digits ? std::stoi(value.substr(6, 2)) : 0;
            if (month < 1 || month > 12 || day < 1 || day > 31) {
                return {};
            }
            return value.substr(0, 4) + "-" + value.substr(4, 2) + "-" + value.substr(6, 2);
        }
    }
    return {};
}

// Keeps one open description at a time: MFINFO starts it, the tags inside fill it, and /MFINFO
// turns it into a split. Tags outside an MFINFO are skipped.
std::map<std::string, TStatementSplit> OfxFundSplits(std::string_view text) {
    std::map<std::string, TStatementSplit> splits;
    std::optional<TFundDescription> fund;
    std::size_t pos = text.find('<');
    while (pos != std::string_view::npos) {
        const std::size_t close = text.find('>', pos);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string tag = AsciiLowerCase(text.substr(pos + 1, close - pos - 1));
        // Has to advance before the continue below, or the loop would stay on the same tag for
        // ever.
        pos = text.find('<', close);
        const std::string value =
            TrimBlanks(text.substr(close + 1, pos == std::string_view::npos ? pos : pos - close - 1));
        if (tag == "mfinfo") {
            // Starts afresh, dropping a description whose end tag never came.
            fund.emplace();
        } else if (!fund) {
            continue;
        } else if (tag == "/mfinfo") {
            if (const auto split = SplitOf(fund->Portions); split && !fund->Id.empty()) {
                // emplace keeps the first split when an id comes up again.
                splits.emplace(fund->Id, *split);
            }
            fund.reset();
        } else if (tag == "uniqueid" && fund->Id.empty()) {
            // Only the first UNIQUEID that is not empty counts, so a later one in the same MFINFO
            // does not rename the fund.
            fund->Id = value;
        } else if (tag == "mfassetclass" || tag == "/mfassetclass") {
            // The flag keeps a PORTION, ASSETCLASS or PERCENT outside this list from being taken
            // for a part of the split.
            fund->InAssetClasses = tag.front() != '/';
        } else if (fund->InAssetClasses && tag == "portion") {
            // Opens an empty portion that the following ASSETCLASS and PERCENT fill, in either
            // order.
            fund->Portions.emplace_back();
        } else if (fund->InAssetClasses && !fund->Portions.empty() && tag == "assetclass") {
            fund->Portions.back().AssetClass = value;
        } else if (fund->InAssetClasses && !fund->Portions.empty() && tag == "percent") {
            fund->Portions.back().Percent = PercentOf(value);
        }
    }
    return splits;
}
