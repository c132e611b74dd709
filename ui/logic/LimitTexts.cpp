// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/LimitTexts.h"

#include <array>
#include <cmath>

#include "portfolio/NumberFormat.h"

namespace {

constexpr std::array<const char*, TAllocationModel::ClassCount> ClassNames = {"stocks", "bonds", "cash"};

std::string ClassName(const TReturnLimit& limit) { return AssetClassName(limit.Index); }

std::string Money(Extended value) { return FormatFloat("$,0;$-,0", value); }

// A minimum with cents shows them: $0.50 is not a $1 minimum.
std::string MinimumMoney(Extended value) {
    return value == std::floor(value) ? Money(value) : FormatFloat("$,0.00;$-,0.00", value);
}

std::string ShareText(Extended share) { return FormatFloat("0.# %", share); }

// The return and its changes are in per cent; a change of it is in percentage points, which a
// reader cannot take for a relative change.
std::string ReturnText(Extended value) { return FormatFloat("0.00 %;-0.00 %", value); }

bool RoundsToNothing(Extended value) { return FormatFloat("0.00", value < 0.0L ? -value : value) == "0.00"; }

// A change of return; one that rounds to nothing but is not nothing says so.
std::string EffectText(Real6 effect) {
    const Extended value = effect;
    if (value != 0.0L && RoundsToNothing(value)) {
        return value > 0.0L ? "a rise of less than 0.01 percentage points"
                            : "a fall of less than 0.01 percentage points";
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

// What the texts of one limit read besides the limit.
struct TContext {
    const TPortfolioOptimizer& Optimizer;
    const TReturnLimits& Limits;
};

// A zero share is run as Epsilon (AnalysedShare): funds that hold some of its class can take only
// a trace of money, so relaxing it may move much money and still leave the return as it was.
bool IsZeroShareCap(const TReturnLimit& limit) { return limit.Kind == TLimitKind::ClassCap && limit.Limit == 0.0L; }

std::string FundName(const TContext& context, const TReturnLimit& limit) {
    return context.Optimizer.Portfolio.Funds.Items(limit.Index).Name.str();
}

// The room of a lower bound on a fund (a minimum, a holding) as the investor finds it: after a
// spread the results show the fund above its optimum amount, so its room is measured there.
Extended RoomAsShown(const TContext& context, const TReturnLimit& limit) {
    return MoneyWasSpread(context.Limits) ? Extended(context.Optimizer.Amounts.Items(limit.Index).Value) - limit.Limit
                                          : Extended(limit.Room);
}

// The shares that give up the point a cap's step adds, those of the other two above 0: "your
// stocks and cash shares".
std::string SharesGivingUp(const TContext& context, const TReturnLimit& limit) {
    const TAssetInfo& goal = context.Optimizer.Portfolio.Goal;
    const std::array<Real6, TAllocationModel::ClassCount> shares = {goal.Stocks, goal.Bonds, goal.Cash};
    std::string names;
    int count = 0;
    for (int k = 0; k < TAllocationModel::ClassCount; ++k) {
        if (k != limit.Index && ShareAsSet(shares.at(std::size_t(k))) > 0.0L) {
            names += (count++ == 0 ? "" : " and ") + std::string(AssetClassName(k));
        }
    }
    return "your " + names + (count == 1 ? " share" : " shares");
}

using TText = std::string (*)(const TContext& context, const TReturnLimit& limit);

// What explain says of each kind of limit, one entry per kind (TLimitKind), in its order.
struct TKindTexts {
    TLimitKind Kind;
    // The limit as an investor knows it: "Your 40 % bonds share", "Your $2,500 minimum in Blue
    // Chip Equity", "The amount you invest".
    TText Name;
    TText Value; // "40 %", "$2,500"
    // The relaxation in words: "1 more point of stocks", "a $1,000 lower minimum in Blue Chip".
    TText Step;
    TText Binds; // "stocks cap binds"
    TText Room;  // what a limit that does not bind leaves
    // What a line of a limit that does not bind starts with: "stocks", the fund's name, "total".
    TText Subject;
    // After the step's words, when the relaxed program has no optimum.
    TText NoOptimum;
    // How explain --json names the kind, and the key of its subject (none for the total).
    const char* JsonKind;
    const char* JsonSubjectKey;
};

std::string FindsNoOptimum(const TContext&, const TReturnLimit&) { return " finds no optimum"; }

// Only a cap takes room from elsewhere: the other two shares, which the minimums may need, and in a
// plan the holdings that may not be sold (a class the holdings fill alone cannot give up a point).
std::string CapLeavesNoRoom(const TContext& context, const TReturnLimit&) {
    const TPortfolioInfo& portfolio = context.Optimizer.Portfolio;
    for (int j = 0; j < portfolio.Funds.Count(); ++j) {
        if (TAllocationModel::HasHoldingBound(portfolio, portfolio.Funds.Items(j))) {
            return " leaves what you hold and your minimums no room";
        }
    }
    return " leaves your minimums no room";
}

// A fund kept at its holding: not a limit explain lists (its holding is), named all the same.
std::string KeptName(const TContext& context, const TReturnLimit& limit) {
    return "What you keep in " + FundName(context, limit);
}

// The caps the investor may set on a fund's share and on the average risk.
bool IsPlanCap(const TReturnLimit& limit) {
    return limit.Kind == TLimitKind::FundCap || limit.Kind == TLimitKind::RiskCap;
}

std::string RiskText(Extended score) { return FormatFloat("0.0", score); }

constexpr std::array<TKindTexts, 7> KindTexts = {{
    {.Kind = TLimitKind::ClassCap,
     .Name =
         [](const TContext&, const TReturnLimit& limit) {
             return "Your " + ShareText(limit.Limit) + " " + ClassName(limit) + " share";
         },
     .Value = [](const TContext&, const TReturnLimit& limit) { return ShareText(limit.Limit); },
     .Step = [](const TContext&, const TReturnLimit& limit) { return "1 more point of " + ClassName(limit); },
     .Binds =
         [](const TContext& context, const TReturnLimit& limit) {
             if (IsZeroShareCap(limit)) {
                 return ClassName(limit) + " cap binds: at 0 % funds that hold " + ClassName(limit) +
                        " take only a trace of money";
             }
             // A step that lowers the return does so through the shares that give up its point,
             // whose money earned more where it was.
             return ClassName(limit) + " cap binds" +
                    (limit.HasEffect() && limit.Effect < 0.0L
                         ? "; the point comes out of " + SharesGivingUp(context, limit)
                         : "");
         },
     .Room =
         [](const TContext& context, const TReturnLimit& limit) {
             if (IsZeroShareCap(limit)) {
                 return "none of the money goes to " + ClassName(limit) + ", as your 0 % share asks";
             }
             return Money(limit.Room) + " below its cap" + (MoneyWasSpread(context.Limits) ? " before the spread" : "");
         },
     .Subject = [](const TContext&, const TReturnLimit& limit) { return ClassName(limit); },
     .NoOptimum = CapLeavesNoRoom,
     .JsonKind = "cap",
     .JsonSubjectKey = "assetClass"},
    {.Kind = TLimitKind::FundCap,
     .Name = [](const TContext&,
                const TReturnLimit& limit) { return "Your " + ShareText(limit.Limit) + " cap on one fund's share"; },
     .Value = [](const TContext&, const TReturnLimit& limit) { return ShareText(limit.Limit); },
     .Step =
         [](const TContext&, const TReturnLimit&) {
             return "a cap on one fund's share " + std::to_string(FundCapStep) + " point higher";
         },
     .Binds = [](const TContext&, const TReturnLimit&) { return std::string("fund cap binds"); },
     .Room =
         [](const TContext& context, const TReturnLimit& limit) {
             return Money(limit.Room) + " below the cap in the fund closest to it" +
                    (MoneyWasSpread(context.Limits) ? " before the spread" : "");
         },
     .Subject = [](const TContext&, const TReturnLimit&) { return std::string("fund cap"); },
     .NoOptimum = FindsNoOptimum,
     .JsonKind = "fundCap",
     .JsonSubjectKey = nullptr},
    {.Kind = TLimitKind::RiskCap,
     .Name = [](const TContext&,
                const TReturnLimit& limit) { return "Your cap of " + RiskText(limit.Limit) + " on the average risk"; },
     .Value = [](const TContext&, const TReturnLimit& limit) { return RiskText(limit.Limit); },
     .Step =
         [](const TContext&, const TReturnLimit&) {
             return "a cap on the average risk " + RiskText(RiskCapStepTenths / 10.0L) + " higher";
         },
     .Binds = [](const TContext&, const TReturnLimit&) { return std::string("risk cap binds"); },
     .Room = [](const TContext&,
                const TReturnLimit& limit) { return FormatFloat("0.00", limit.Room) + " below its cap"; },
     .Subject = [](const TContext&, const TReturnLimit&) { return std::string("average risk"); },
     .NoOptimum = FindsNoOptimum,
     .JsonKind = "riskCap",
     .JsonSubjectKey = nullptr},
    {.Kind = TLimitKind::Kept,
     .Name = KeptName,
     .Value = [](const TContext&, const TReturnLimit& limit) { return Money(limit.Limit); },
     .Step = KeptName,
     .Binds = [](const TContext&, const TReturnLimit&) { return std::string("kept at its holding"); },
     .Room = [](const TContext&, const TReturnLimit& limit) { return Money(limit.Room) + " below its holding"; },
     .Subject = FundName,
     .NoOptimum = FindsNoOptimum,
     .JsonKind = "kept",
     .JsonSubjectKey = "fund"},
    {.Kind = TLimitKind::Minimum,
     .Name =
         [](const TContext& context, const TReturnLimit& limit) {
             return "Your " + MinimumMoney(limit.Limit) + " minimum in " + FundName(context, limit);
         },
     .Value = [](const TContext&, const TReturnLimit& limit) { return MinimumMoney(limit.Limit); },
     .Step =
         [](const TContext& context, const TReturnLimit& limit) {
             return limit.Limit < MinimumStep
                        ? "the minimum in " + FundName(context, limit) + " switched off"
                        : "a " + Money(MinimumStep) + " lower minimum in " + FundName(context, limit);
         },
     .Binds = [](const TContext&, const TReturnLimit&) { return std::string("minimum binds"); },
     .Room = [](const TContext& context,
                const TReturnLimit& limit) { return Money(RoomAsShown(context, limit)) + " above its minimum"; },
     .Subject = FundName,
     .NoOptimum = FindsNoOptimum,
     .JsonKind = "minimum",
     .JsonSubjectKey = "fund"},
    // In Buy only: "Your holding of $5,000 in Fund X", whose step allows selling that fund.
    {.Kind = TLimitKind::Holding,
     .Name =
         [](const TContext& context, const TReturnLimit& limit) {
             return "Your holding of " + Money(limit.Limit) + " in " + FundName(context, limit);
         },
     .Value = [](const TContext&, const TReturnLimit& limit) { return Money(limit.Limit); },
     .Step = [](const TContext& context,
                const TReturnLimit& limit) { return "selling allowed in " + FundName(context, limit); },
     .Binds = [](const TContext&, const TReturnLimit&) { return std::string("holding binds"); },
     .Room =
         [](const TContext& context, const TReturnLimit& limit) {
             return Money(RoomAsShown(context, limit)) + " bought on top of the holding";
         },
     .Subject = FundName,
     .NoOptimum = FindsNoOptimum,
     .JsonKind = "holding",
     .JsonSubjectKey = "fund"},
    {.Kind = TLimitKind::Total,
     .Name = [](const TContext&, const TReturnLimit&) { return std::string("The amount you invest"); },
     .Value = [](const TContext&, const TReturnLimit& limit) { return Money(limit.Limit); },
     .Step = [](const TContext&, const TReturnLimit&) { return Money(TotalStep) + " more to invest"; },
     .Binds = [](const TContext&, const TReturnLimit&) { return std::string("total binds"); },
     .Room = [](const TContext&,
                const TReturnLimit&) { return std::string("no cap binds, so more money would not change the return"); },
     .Subject = [](const TContext&, const TReturnLimit&) { return std::string("total"); },
     .NoOptimum = FindsNoOptimum,
     .JsonKind = "total",
     .JsonSubjectKey = nullptr},
}};

constexpr bool TextsInKindOrder() {
    for (std::size_t i = 0; i < KindTexts.size(); ++i) {
        if (std::size_t(KindTexts.at(i).Kind) != i) {
            return false;
        }
    }
    return KindTexts.size() == std::size_t(TLimitKind::Total) + 1;
}
static_assert(TextsInKindOrder(), "one entry per kind, in the order of TLimitKind");

const TKindTexts& TextsOf(const TReturnLimit& limit) { return KindTexts.at(std::size_t(limit.Kind)); }

std::string SummaryLine(const TContext& context) {
    const TReturnLimits& limits = context.Limits;
    if (limits.Costliest) {
        const TReturnLimit& limit = limits.Limits.at(*limits.Costliest);
        return TextsOf(limit).Name(context, limit) + " holds the return back most: with " +
               TextsOf(limit).Step(context, limit) + ", the return " + RiseText(limits.Return, limit.Effect) + ".";
    }
    for (const TReturnLimit& limit : limits.Limits) {
        if (limit.Binds) {
            return "No limit holds the return back: relaxing any one of them by one step would not raise the return.";
        }
    }
    return "No limit holds the return back: no cap, minimum or total binds.";
}

// How much the optimum placed, how much was spread after it and what that does to the split.
std::string SpreadNote(const TContext& context) {
    const TReturnLimits& limits = context.Limits;
    if (!MoneyWasSpread(limits)) {
        return {};
    }
    const TPortfolioOptimizer& optimizer = context.Optimizer;
    const TAssetInfo& goal = optimizer.Portfolio.Goal;
    const auto split = [](Extended stocks, Extended bonds, Extended cash) {
        return ShareText(stocks) + " stocks, " + ShareText(bonds) + " bonds and " + ShareText(cash) + " cash";
    };
    return "The optimum places " + Money(limits.Placed) + " of the " + Money(optimizer.Portfolio.TotalInvestment()) +
           " you invest: with these funds no more fits within your goal's shares. The " + Money(limits.Unplaced) +
           " left over is spread over " +
           (optimizer.HasHoldings
                ? "the funds the plan buys, in proportion to their buys, as the results show. So the results hold "
                : "the funds it chose, in proportion to their amounts, as the results show. That raises every class "
                  "alike, so the results hold ") +
           split(optimizer.ActualStocks, optimizer.ActualBonds, optimizer.ActualCash) + " where your goal asks for " +
           split(ShareAsSet(goal.Stocks), ShareAsSet(goal.Bonds), ShareAsSet(goal.Cash)) +
           ". The limits below bind, and the caps' rooms are measured, in the optimum before the spread; a "
           "minimum's room is how far its fund's amount in the results lies above it" +
           (optimizer.HasHoldings ? ", and a holding's what the results buy on top of it." : ".") +
           (optimizer.Portfolio.MaxFundShare != 0
                ? " Under your cap on one fund's share the spread in proportion stops where a fund reaches the cap, "
                  "and the rest goes to the funds still below it, in proportion to their room."
                : "");
}

// What a binding limit's step does.
std::string EffectOfStep(const TContext& context, const TReturnLimit& limit) {
    if (limit.HasEffect()) {
        return (limit.Effect == 0.0L ? "no change in return" : EffectText(limit.Effect) + " of return") + " for " +
               TextsOf(limit).Step(context, limit);
    }
    if (!limit.Relaxable) {
        return IsPlanCap(limit) ? "the cap is at the top of its range" : "the other shares have no point to give up";
    }
    return TextsOf(limit).Step(context, limit) + TextsOf(limit).NoOptimum(context, limit);
}

std::string LineOf(const TContext& context, const TReturnLimit& limit, const std::string& effectOrRoom) {
    if (limit.Binds && !limit.Relaxable) {
        return TextsOf(limit).Binds(context, limit) + ", and " + effectOrRoom;
    }
    if (limit.Binds) {
        return effectOrRoom + " (" + TextsOf(limit).Binds(context, limit) + ")";
    }
    return TextsOf(limit).Subject(context, limit) + ": " + effectOrRoom;
}

} // namespace

const char* AssetClassName(int k) { return ClassNames.at(std::size_t(k)); }

bool MoneyWasSpread(const TReturnLimits& limits) { return limits.Unplaced >= 0.5L; }

TLimitTexts DescribeLimits(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits) {
    const TContext context{.Optimizer = optimizer, .Limits = limits};
    TLimitTexts texts{.Summary = SummaryLine(context), .Spread = SpreadNote(context), .Limits = {}};
    for (const TReturnLimit& limit : limits.Limits) {
        TLimitText& text = texts.Limits.emplace_back();
        text.Limit = TextsOf(limit).Name(context, limit);
        text.Value = TextsOf(limit).Value(context, limit);
        text.Binds = limit.Binds ? "binds" : "does not bind";
        text.EffectOrRoom = limit.Binds ? EffectOfStep(context, limit) : TextsOf(limit).Room(context, limit);
        text.Line = LineOf(context, limit, text.EffectOrRoom);
    }
    return texts;
}

TLimitJsonName JsonNameOf(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits,
                          const TReturnLimit& limit) {
    const TKindTexts& texts = TextsOf(limit);
    TLimitJsonName name{.Kind = texts.JsonKind, .SubjectKey = {}, .Subject = {}};
    if (texts.JsonSubjectKey != nullptr) {
        name.SubjectKey = texts.JsonSubjectKey;
        name.Subject = texts.Subject(TContext{.Optimizer = optimizer, .Limits = limits}, limit);
    }
    return name;
}
