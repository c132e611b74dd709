// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/LimitTexts.h"

#include <array>

#include "portfolio/NumberFormat.h"

namespace {

constexpr std::array<const char*, TAllocationModel::ClassCount> ClassNames = {"stocks", "bonds", "cash"};

std::string ClassName(const TReturnLimit& limit) { return AssetClassName(limit.Index); }

std::string Money(Extended value) { return FormatFloat("$,0;$-,0", value); }

// The return and its changes are in per cent; a change of it is in percentage points, which a
// reader cannot take for a relative change.
std::string ReturnText(Extended value) { return FormatFloat("0.00 %;-0.00 %", value); }

bool RoundsToNothing(Extended value) { return FormatFloat("0.00", value < 0.0L ? -value : value) == "0.00"; }

// A change of return; one that rounds to nothing but is not nothing says so.
std::string EffectText(Real6 effect) {
    const Extended value = effect;
    if (value != 0.0L && RoundsToNothing(value)) {
        return value > 0.0L ? "under +0.01 percentage points" : "under -0.01 percentage points";
    }
    return FormatFloat("+0.00;-0.00", value) + " percentage points";
}

// What a gain above 0 makes of the return: "would rise by 0.04 percentage points, from 7.30 % to
// 7.34 %".
std::string RiseText(Extended now, Real6 effect) {
    if (RoundsToNothing(effect)) {
        return "would rise by less than 0.01 percentage points, from " + ReturnText(now);
    }
    return "would rise by " + FormatFloat("0.00", effect) + " percentage points, from " + ReturnText(now) + " to " +
           ReturnText(now + Extended(effect));
}

// A zero share is run as Epsilon (AnalysedShare): funds that hold some of its class can take only
// a trace of money, so relaxing it may move much money and still leave the return as it was.
bool IsZeroShareCap(const TReturnLimit& limit) { return limit.Kind == TLimitKind::ClassCap && limit.Limit == 0.0L; }

std::string FundName(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    return optimizer.Portfolio.Funds.Items(limit.Index).Name.str();
}

// The relaxation in words: "1 more point of stocks", "a $1 lower minimum in Blue Chip Equity".
std::string StepText(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    switch (limit.Kind) {
    case TLimitKind::ClassCap:
        return "1 more point of " + ClassName(limit);
    case TLimitKind::Minimum:
        return limit.Limit < MinimumStep
                   ? "the minimum in " + FundName(optimizer, limit) + " switched off"
                   : "a " + Money(MinimumStep) + " lower minimum in " + FundName(optimizer, limit);
    case TLimitKind::Total:
        return Money(TotalStep) + " more to invest";
    }
    return {};
}

std::string BindsText(const TReturnLimit& limit) {
    switch (limit.Kind) {
    case TLimitKind::ClassCap:
        return ClassName(limit) + " cap binds" +
               (IsZeroShareCap(limit) ? ": at 0 % funds that hold " + ClassName(limit) + " take only a trace of money"
                                      : "");
    case TLimitKind::Minimum:
        return "minimum binds";
    case TLimitKind::Total:
        return "total binds";
    }
    return {};
}

std::string ValueText(const TReturnLimit& limit) {
    return limit.Kind == TLimitKind::ClassCap ? FormatFloat("0.# %", limit.Limit) : Money(limit.Limit);
}

// The limit as an investor knows it: "Your 40 % bonds share", "Your $2,500 minimum in Blue Chip
// Equity", "The amount you invest".
std::string LimitName(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    switch (limit.Kind) {
    case TLimitKind::ClassCap:
        return "Your " + ValueText(limit) + " " + ClassName(limit) + " share";
    case TLimitKind::Minimum:
        return "Your " + ValueText(limit) + " minimum in " + FundName(optimizer, limit);
    case TLimitKind::Total:
        return "The amount you invest";
    }
    return {};
}

std::string SummaryLine(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits) {
    if (limits.Costliest) {
        const TReturnLimit& limit = limits.Limits.at(*limits.Costliest);
        return LimitName(optimizer, limit) + " holds the return back most: with " + StepText(optimizer, limit) +
               ", the return " + RiseText(limits.Return, limit.Effect) + ".";
    }
    for (const TReturnLimit& limit : limits.Limits) {
        if (limit.Binds) {
            return "No limit holds the return back: relaxing any one of them by one step would not raise the return.";
        }
    }
    return "No limit holds the return back: no cap, minimum or total binds.";
}

// What a binding limit's step does.
std::string EffectOfStep(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    if (limit.HasEffect()) {
        return (limit.Effect == 0.0L ? "no change in return" : EffectText(limit.Effect) + " of return") + " for " +
               StepText(optimizer, limit);
    }
    if (!limit.Relaxable) {
        return "the other shares have no point to give up";
    }
    // Only a cap takes room from elsewhere: the other two shares, which the minimums may need.
    return StepText(optimizer, limit) +
           (limit.Kind == TLimitKind::ClassCap ? " leaves your minimums no room" : " finds no optimum");
}

// What a limit that does not bind leaves.
std::string RoomText(const TReturnLimit& limit) {
    switch (limit.Kind) {
    case TLimitKind::ClassCap:
        return Money(limit.Room) + " below its cap";
    case TLimitKind::Minimum:
        return Money(limit.Room) + " above its minimum";
    case TLimitKind::Total:
        return "no cap binds, so more money would not change the return";
    }
    return {};
}

std::string LineOf(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit, const std::string& effectOrRoom) {
    if (limit.Binds && !limit.Relaxable) {
        return BindsText(limit) + ", and " + effectOrRoom;
    }
    if (limit.Binds) {
        return effectOrRoom + " (" + BindsText(limit) + ")";
    }
    switch (limit.Kind) {
    case TLimitKind::ClassCap:
        return ClassName(limit) + ": " + effectOrRoom;
    case TLimitKind::Minimum:
        return FundName(optimizer, limit) + ": " + effectOrRoom;
    case TLimitKind::Total:
        return "total: " + effectOrRoom;
    }
    return {};
}

} // namespace

const char* AssetClassName(int k) { return ClassNames.at(std::size_t(k)); }

TLimitTexts DescribeLimits(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits) {
    TLimitTexts texts{.Summary = SummaryLine(optimizer, limits), .Limits = {}};
    for (const TReturnLimit& limit : limits.Limits) {
        TLimitText& text = texts.Limits.emplace_back();
        text.Limit = LimitName(optimizer, limit);
        text.Value = ValueText(limit);
        text.Binds = limit.Binds ? "binds" : "does not bind";
        text.EffectOrRoom = limit.Binds ? EffectOfStep(optimizer, limit) : RoomText(limit);
        text.Line = LineOf(optimizer, limit, text.EffectOrRoom);
    }
    return texts;
}
