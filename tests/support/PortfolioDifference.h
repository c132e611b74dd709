// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compares two portfolios field by field, doubles and six-byte reals by their bits, and names the
// first field that differs (empty when they are the same). FileName is not compared.
#include <bit>
#include <cstdint>
#include <string>

#include "portfolio/PortfolioInfo.h"

// Walks two portfolios in a fixed order and returns the path of the first mismatch as text.
// PortfolioDifference hands the goal to AllocationDifference and each pair of funds to
// FundDifference, which passes the fund's split on to AllocationDifference. The path so far
// travels down in where, and the function that finds the mismatch appends the field's name. An
// empty string coming back means the walk goes on, so differences after the first are not
// reported.
inline std::string AllocationDifference(const std::string& where, const TAssetInfo& a, const TAssetInfo& b) {
    if (a.Name != b.Name) {
        return where + ".Name";
    }
    if (a.Stocks.Bytes() != b.Stocks.Bytes()) {
        return where + ".Stocks";
    }
    if (a.Bonds.Bytes() != b.Bonds.Bytes()) {
        return where + ".Bonds";
    }
    if (a.Cash.Bytes() != b.Cash.Bytes()) {
        return where + ".Cash";
    }
    return {};
}

inline std::string FundDifference(const std::string& where, const TFundInfo& a, const TFundInfo& b) {
    if (a.Name != b.Name) {
        return where + ".Name";
    }
    // Comparing bits tells 0.0 from -0.0 and takes a NaN as equal to the same NaN; != on doubles
    // would do neither.
    if (std::bit_cast<std::uint64_t>(a.Return) != std::bit_cast<std::uint64_t>(b.Return)) {
        return where + ".Return";
    }
    if (a.Selected != b.Selected) {
        return where + ".Selected";
    }
    if (a.HasMinimum != b.HasMinimum) {
        return where + ".HasMinimum";
    }
    if (a.Minimum.Bytes() != b.Minimum.Bytes()) {
        return where + ".Minimum";
    }
    if (a.Held != b.Held) {
        return where + ".Held";
    }
    if (a.RiskScore != b.RiskScore) {
        return where + ".RiskScore";
    }
    if (a.Identifier != b.Identifier) {
        return where + ".Identifier";
    }
    // Compared last, so a fund's own fields are named before its split; an empty result here means
    // the funds are the same.
    return AllocationDifference(where + ".Allocation", a.Allocation, b.Allocation);
}

inline std::string PortfolioDifference(const TPortfolioInfo& a, const TPortfolioInfo& b) {
    if (a.Invested != b.Invested) {
        return "Invested";
    }
    if (a.ToInvest != b.ToInvest) {
        return "ToInvest";
    }
    if (std::string goal = AllocationDifference("Goal", a.Goal, b.Goal); !goal.empty()) {
        return goal;
    }
    if (a.PlanMode != b.PlanMode) {
        return "PlanMode";
    }
    if (a.SmallestBuy != b.SmallestBuy) {
        return "SmallestBuy";
    }
    if (a.MaxFundShare != b.MaxFundShare) {
        return "MaxFundShare";
    }
    if (a.MaxAverageRisk != b.MaxAverageRisk) {
        return "MaxAverageRisk";
    }
    // Must come before the loop, which uses the count of a to index both lists.
    if (a.Funds.Count() != b.Funds.Count()) {
        return "Funds.Count";
    }
    for (int i = 0; i < a.Funds.Count(); ++i) {
        // Builds the path from a zero-based index: a third fund that differs in bonds gives
        // "Funds[2].Allocation.Bonds".
        std::string fund = FundDifference("Funds[" + std::to_string(i) + "]", a.Funds.Items(i), b.Funds.Items(i));
        if (!fund.empty()) {
            return fund;
        }
    }
    return {};
}
