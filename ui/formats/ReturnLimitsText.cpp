// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ReturnLimitsText.h"

#include "formats/PortfolioJson.h"

namespace {

// Prints the limits on the return as text, or writes them as JSON from figures copied beforehand.
// Each limit becomes one object whose members depend on its state: one that does not bind ends
// early, with its room unless it is the Total kind, while a binding one tells whether it can be
// relaxed and, where that has an effect, what it brings. TReturnLimitsFigures prepares the names
// while the optimizer is still at hand, so that WriteReturnLimitsJson needs only the figures.
void WriteLimitJson(TJsonWriter& writer, const TReturnLimit& limit, const TLimitJsonName& name) {
    writer.BeginObject();
    writer.String("kind", name.Kind);
    if (!name.SubjectKey.empty()) {
        writer.String(name.SubjectKey, name.Subject);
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
    const TLimitTexts texts = DescribeLimits(optimizer, limits);
    out << texts.Summary << "\n\n";
    if (!texts.Spread.empty()) {
        out << texts.Spread << "\n\n";
    }
    for (const TLimitText& limit : texts.Limits) {
        out << limit.Line << '\n';
    }
}

TReturnLimitsFigures::TReturnLimitsFigures(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits)
    : Goal(optimizer.Portfolio.Goal), Limits(limits), Spread(MoneyWasSpread(limits)) {
    // One name is added per limit in the same order, because the writer pairs Names and Limits by
    // index. Changing one list alone would put names on the wrong limits.
    for (const TReturnLimit& limit : limits.Limits) {
        Names.push_back(JsonNameOf(optimizer, limits, limit));
    }
}

void WriteReturnLimitsJson(TJsonWriter& writer, const TReturnLimitsFigures& figures) {
    writer.Key("goal");
    WriteAssetInfoJson(writer, figures.Goal);
    writer.Number("optimizedReturn", figures.Limits.Return);
    if (figures.Spread) {
        writer.Number("placed", figures.Limits.Placed);
        writer.Number("spread", figures.Limits.Unplaced);
    }
    writer.Key("limits");
    writer.BeginArray();
    for (std::size_t i = 0; i < figures.Limits.Limits.size(); ++i) {
        WriteLimitJson(writer, figures.Limits.Limits[i], figures.Names[i]);
    }
    writer.End();
    writer.Key("costliest");
    if (figures.Limits.Costliest) {
        writer.Unsigned(*figures.Limits.Costliest);
    } else {
        // The key is written in either case, so a reader finds null rather than a missing member
        // when no limit is the costliest.
        writer.Null();
    }
}
