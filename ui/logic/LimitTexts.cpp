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

// What explain says of each kind of limit, one entry per kind (TLimitKind), in its order.
struct TKindTexts {
    TLimitKind Kind;
    // The limit as an investor knows it: "Your 40 % bonds share", "Your $2,500 minimum in Blue
    // Chip Equity", "The amount you invest".
    std::string (*Name)(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit);
    std::string (*Value)(const TReturnLimit& limit); // "40 %", "$2,500"
    // The relaxation in words: "1 more point of stocks", "a $1 lower minimum in Blue Chip Equity".
    std::string (*Step)(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit);
    std::string (*Binds)(const TReturnLimit& limit); // "stocks cap binds"
    std::string (*Room)(const TReturnLimit& limit);  // what a limit that does not bind leaves
    // What a line of a limit that does not bind starts with: "stocks", the fund's name, "total".
    std::string (*Subject)(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit);
    // After the step's words, when the relaxed program has no optimum.
    const char* NoOptimum;
};

std::string ShareValue(const TReturnLimit& limit) { return FormatFloat("0.# %", limit.Limit); }
std::string MoneyValue(const TReturnLimit& limit) { return Money(limit.Limit); }
std::string RiskValue(const TReturnLimit& limit) { return FormatFloat("0.0", limit.Limit); }

constexpr std::array<TKindTexts, 5> KindTexts = {{
    {.Kind = TLimitKind::ClassCap,
     .Name = [](const TPortfolioOptimizer&,
                const TReturnLimit& limit) { return "Your " + ShareValue(limit) + " " + ClassName(limit) + " share"; },
     .Value = ShareValue,
     .Step = [](const TPortfolioOptimizer&,
                const TReturnLimit& limit) { return "1 more point of " + ClassName(limit); },
     .Binds =
         [](const TReturnLimit& limit) {
             return ClassName(limit) + " cap binds" +
                    (IsZeroShareCap(limit)
                         ? ": at 0 % funds that hold " + ClassName(limit) + " take only a trace of money"
                         : "");
         },
     .Room = [](const TReturnLimit& limit) { return Money(limit.Room) + " below its cap"; },
     .Subject = [](const TPortfolioOptimizer&, const TReturnLimit& limit) { return ClassName(limit); },
     // Only a cap takes room from elsewhere: the other two shares, which the minimums may need.
     .NoOptimum = " leaves your minimums no room"},
    {.Kind = TLimitKind::FundCap,
     .Name = [](const TPortfolioOptimizer&,
                const TReturnLimit& limit) { return "Your " + ShareValue(limit) + " cap on one fund's share"; },
     .Value = ShareValue,
     .Step =
         [](const TPortfolioOptimizer&, const TReturnLimit&) {
             return "a cap on one fund's share " + std::to_string(FundCapStep) + " point higher";
         },
     .Binds = [](const TReturnLimit&) { return std::string("fund cap binds"); },
     .Room = [](const TReturnLimit& limit) { return Money(limit.Room) + " below the cap in the fund closest to it"; },
     .Subject = [](const TPortfolioOptimizer&, const TReturnLimit&) { return std::string("fund cap"); },
     .NoOptimum = " finds no optimum"},
    {.Kind = TLimitKind::RiskCap,
     .Name = [](const TPortfolioOptimizer&,
                const TReturnLimit& limit) { return "Your cap of " + RiskValue(limit) + " on the average risk"; },
     .Value = RiskValue,
     .Step =
         [](const TPortfolioOptimizer&, const TReturnLimit&) {
             return "a cap on the average risk " + FormatFloat("0.0", RiskCapStepTenths / 10.0L) + " higher";
         },
     .Binds = [](const TReturnLimit&) { return std::string("risk cap binds"); },
     .Room = [](const TReturnLimit& limit) { return FormatFloat("0.00", limit.Room) + " below its cap"; },
     .Subject = [](const TPortfolioOptimizer&, const TReturnLimit&) { return std::string("average risk"); },
     .NoOptimum = " finds no optimum"},
    {.Kind = TLimitKind::Minimum,
     .Name =
         [](const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
             return "Your " + MoneyValue(limit) + " minimum in " + FundName(optimizer, limit);
         },
     .Value = MoneyValue,
     .Step =
         [](const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
             return limit.Limit < MinimumStep
                        ? "the minimum in " + FundName(optimizer, limit) + " switched off"
                        : "a " + Money(MinimumStep) + " lower minimum in " + FundName(optimizer, limit);
         },
     .Binds = [](const TReturnLimit&) { return std::string("minimum binds"); },
     .Room = [](const TReturnLimit& limit) { return Money(limit.Room) + " above its minimum"; },
     .Subject = FundName,
     .NoOptimum = " finds no optimum"},
    {.Kind = TLimitKind::Total,
     .Name = [](const TPortfolioOptimizer&, const TReturnLimit&) { return std::string("The amount you invest"); },
     .Value = MoneyValue,
     .Step = [](const TPortfolioOptimizer&, const TReturnLimit&) { return Money(TotalStep) + " more to invest"; },
     .Binds = [](const TReturnLimit&) { return std::string("total binds"); },
     .Room = [](const TReturnLimit&) { return std::string("no cap binds, so more money would not change the return"); },
     .Subject = [](const TPortfolioOptimizer&, const TReturnLimit&) { return std::string("total"); },
     .NoOptimum = " finds no optimum"},
}};

constexpr bool TextsInKindOrder() {
    for (std::size_t i = 0; i < KindTexts.size(); ++i) {
        if (std::size_t(KindTexts.at(i).Kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(TextsInKindOrder() && KindTexts.size() == std::size_t(TLimitKind::Total) + 1,
              "one entry per kind, in the order of TLimitKind");

const TKindTexts& TextsOf(const TReturnLimit& limit) { return KindTexts.at(std::size_t(limit.Kind)); }

std::string StepText(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    return TextsOf(limit).Step(optimizer, limit);
}

std::string LimitName(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    return TextsOf(limit).Name(optimizer, limit);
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
    return StepText(optimizer, limit) + TextsOf(limit).NoOptimum;
}

std::string LineOf(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit, const std::string& effectOrRoom) {
    if (limit.Binds && !limit.Relaxable) {
        return TextsOf(limit).Binds(limit) + ", and " + effectOrRoom;
    }
    if (limit.Binds) {
        return effectOrRoom + " (" + TextsOf(limit).Binds(limit) + ")";
    }
    return TextsOf(limit).Subject(optimizer, limit) + ": " + effectOrRoom;
}

} // namespace

const char* AssetClassName(int k) { return ClassNames.at(std::size_t(k)); }

TLimitTexts DescribeLimits(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits) {
    TLimitTexts texts{.Summary = SummaryLine(optimizer, limits), .Limits = {}};
    for (const TReturnLimit& limit : limits.Limits) {
        TLimitText& text = texts.Limits.emplace_back();
        text.Limit = LimitName(optimizer, limit);
        text.Value = TextsOf(limit).Value(limit);
        text.Binds = limit.Binds ? "binds" : "does not bind";
        text.EffectOrRoom = limit.Binds ? EffectOfStep(optimizer, limit) : TextsOf(limit).Room(limit);
        text.Line = LineOf(optimizer, limit, text.EffectOrRoom);
    }
    return texts;
}
