#include "support/ExplainFile.h"

#include <array>
#include <string>

#include "formats/PortfolioJson.h"
#include "portfolio/NumberFormat.h"
#include "support/AnalyzeFile.h"

namespace {

constexpr std::array<const char*, 3> ClassNames = {"stocks", "bonds", "cash"};

std::string Money(Extended value) { return FormatFloat("$,0;$-,0", value); }

// A change of return in percentage points; one that rounds to nothing but is not nothing says so.
std::string EffectText(Real6 effect) {
    const Extended value = effect;
    if (value != 0.0L && FormatFloat("0.00", value < 0.0L ? -value : value) == "0.00") {
        return value > 0.0L ? "under +0.01 %" : "under -0.01 %";
    }
    return FormatFloat("+0.00 %;-0.00 %", value);
}

// A gain above 0 in plain words: "0.04 %", "less than 0.01 %".
std::string GainText(Real6 effect) {
    std::string text = FormatFloat("0.00 %", effect);
    return text == "0.00 %" ? "less than 0.01 %" : text;
}

std::string FundName(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    return optimizer.Portfolio.Funds.Items(limit.Index).Name.str();
}

// The relaxation in words: "1 more point of stocks", "a $1 lower minimum in Blue Chip Equity".
std::string StepText(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    switch (limit.Kind) {
    case TLimitKind::ClassCap:
        return "1 more point of " + std::string(ClassNames.at(std::size_t(limit.Index)));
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
        return std::string(ClassNames.at(std::size_t(limit.Index))) + " cap binds";
    case TLimitKind::Minimum:
        return "minimum binds";
    case TLimitKind::Total:
        return "total binds";
    }
    return {};
}

// The limit as an investor knows it: "Your 40 % bonds share", "Your $2,500 minimum in Blue Chip
// Equity", "The amount you invest".
std::string LimitName(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    switch (limit.Kind) {
    case TLimitKind::ClassCap:
        return "Your " + FormatFloat("0.# %", limit.Limit) + " " + ClassNames.at(std::size_t(limit.Index)) + " share";
    case TLimitKind::Minimum:
        return "Your " + Money(limit.Limit) + " minimum in " + FundName(optimizer, limit);
    case TLimitKind::Total:
        return "The amount you invest";
    }
    return {};
}

std::string SummaryLine(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits) {
    if (limits.Costliest) {
        const TReturnLimit& limit = limits.Limits.at(*limits.Costliest);
        return LimitName(optimizer, limit) + " holds the return back most: with " + StepText(optimizer, limit) +
               ", the return of " + FormatFloat("0.0 %;-0.0 %", limits.Return) + " would be " + GainText(limit.Effect) +
               " higher.";
    }
    for (const TReturnLimit& limit : limits.Limits) {
        if (limit.Binds) {
            return "No limit holds the return back: relaxing any one of them by one step would not raise the return.";
        }
    }
    return "No limit holds the return back: no cap, minimum or total binds.";
}

std::string LimitLine(const TPortfolioOptimizer& optimizer, const TReturnLimit& limit) {
    if (limit.HasEffect() && limit.Effect == 0.0L) {
        return "no change in return for " + StepText(optimizer, limit) + " (" + BindsText(limit) + ")";
    }
    if (limit.HasEffect()) {
        return EffectText(limit.Effect) + " return for " + StepText(optimizer, limit) + " (" + BindsText(limit) + ")";
    }
    if (limit.Binds && !limit.Relaxable) {
        return BindsText(limit) + ", and the other shares have no point to give up";
    }
    if (limit.Binds) {
        // Only a cap takes room from elsewhere: the other two shares, which the minimums may need.
        return StepText(optimizer, limit) +
               (limit.Kind == TLimitKind::ClassCap ? " leaves your minimums no room" : " finds no optimum") + " (" +
               BindsText(limit) + ")";
    }
    switch (limit.Kind) {
    case TLimitKind::ClassCap:
        return std::string(ClassNames.at(std::size_t(limit.Index))) + ": " + Money(limit.Room) + " below its cap";
    case TLimitKind::Minimum:
        return FundName(optimizer, limit) + ": " + Money(limit.Room) + " above its minimum";
    case TLimitKind::Total:
        return "total: no cap binds, so more money would not change the return";
    }
    return {};
}

const char* KindName(TLimitKind kind) {
    switch (kind) {
    case TLimitKind::ClassCap:
        return "cap";
    case TLimitKind::Minimum:
        return "minimum";
    case TLimitKind::Total:
        return "total";
    }
    return "";
}

void WriteLimitJson(TJsonWriter& writer, const TReturnLimit& limit, const std::string& fundName) {
    writer.BeginObject();
    writer.String("kind", KindName(limit.Kind));
    if (limit.Kind == TLimitKind::ClassCap) {
        writer.String("assetClass", ClassNames.at(std::size_t(limit.Index)));
    } else if (limit.Kind == TLimitKind::Minimum) {
        writer.String("fund", fundName);
    }
    writer.Number("limit", limit.Limit);
    writer.Boolean("binds", limit.Binds);
    if (!limit.Binds) {
        if (limit.Kind != TLimitKind::Total) {
            writer.Number("room", limit.Room);
        }
        writer.End();
        return;
    }
    writer.Boolean("relaxable", limit.Relaxable);
    if (limit.Relaxable) {
        writer.Key("relaxedResult");
        writer.Unsigned(limit.RelaxedResult);
    }
    if (limit.HasEffect()) {
        writer.Number("relaxedObjective", limit.RelaxedObjective);
        writer.Number("relaxedReturn", limit.RelaxedReturn);
        writer.Number("effect", limit.Effect);
    }
    writer.End();
}

} // namespace

void PrintReturnLimits(std::ostream& out, const TPortfolioOptimizer& optimizer, const TReturnLimits& limits) {
    out << SummaryLine(optimizer, limits) << "\n\n";
    for (const TReturnLimit& limit : limits.Limits) {
        out << LimitLine(optimizer, limit) << '\n';
    }
}

TReturnLimitsFigures::TReturnLimitsFigures(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits)
    : Goal(optimizer.Portfolio.Goal), Limits(limits) {
    for (const TReturnLimit& limit : limits.Limits) {
        FundNames.push_back(limit.Kind == TLimitKind::Minimum ? FundName(optimizer, limit) : std::string());
    }
}

void WriteReturnLimitsJson(TJsonWriter& writer, const TReturnLimitsFigures& figures) {
    writer.Key("goal");
    WriteAssetInfoJson(writer, figures.Goal);
    writer.Number("optimizedReturn", figures.Limits.Return);
    writer.Key("limits");
    writer.BeginArray();
    for (std::size_t i = 0; i < figures.Limits.Limits.size(); ++i) {
        WriteLimitJson(writer, figures.Limits.Limits[i], figures.FundNames[i]);
    }
    writer.End();
    writer.Key("costliest");
    if (figures.Limits.Costliest) {
        writer.Unsigned(*figures.Limits.Costliest);
    } else {
        writer.Null();
    }
}

int ExplainAndPrint(TPortfolioInfo& portfolio, bool json, std::ostream& out, std::ostream& errors) {
    const TSolvedOutput limits{
        .Text = [](std::ostream& text, const TPortfolioOptimizer& optimizer,
                   IMessages& messages) { PrintReturnLimits(text, optimizer, FindReturnLimits(optimizer, messages)); },
        .Json = [](const TPortfolioOptimizer& optimizer, IMessages& messages) -> TJsonMembers {
            return [figures = TReturnLimitsFigures(optimizer, FindReturnLimits(optimizer, messages))](
                       TJsonWriter& writer) { WriteReturnLimitsJson(writer, figures); };
        }};
    return AnalyzeAndPrint(portfolio, json, out, errors, limits);
}
