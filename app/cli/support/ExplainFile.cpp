// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExplainFile.h"

#include <string>

#include "formats/PortfolioJson.h"
#include "logic/LimitTexts.h"
#include "support/AnalyzeFile.h"

namespace {

const char* KindName(TLimitKind kind) {
    switch (kind) {
    case TLimitKind::ClassCap:
        return "cap";
    case TLimitKind::FundCap:
        return "fundCap";
    case TLimitKind::RiskCap:
        return "riskCap";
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
        writer.String("assetClass", AssetClassName(limit.Index));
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
    const TLimitTexts texts = DescribeLimits(optimizer, limits);
    out << texts.Summary << "\n\n";
    for (const TLimitText& limit : texts.Limits) {
        out << limit.Line << '\n';
    }
}

TReturnLimitsFigures::TReturnLimitsFigures(const TPortfolioOptimizer& optimizer, const TReturnLimits& limits)
    : Goal(optimizer.Portfolio.Goal), Limits(limits) {
    for (const TReturnLimit& limit : limits.Limits) {
        FundNames.push_back(limit.Kind == TLimitKind::Minimum ? optimizer.Portfolio.Funds.Items(limit.Index).Name.str()
                                                              : std::string());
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
