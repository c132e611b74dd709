// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A portfolio as JSON, the same schema both ways: the record fields in lower camel case.
//
//   {"invested", "toInvest", "goal": {"name", "stocks", "bonds", "cash"},
//    ["planMode", "smallestBuy", "maxFundShare", "maxAverageRisk",]
//    "funds": [{"name", "return", "selected", "hasMinimum", "minimum",
//               ["held", "riskScore", "identifier",]
//               "allocation": {"name", "stocks", "bonds", "cash"}}]}
//
// The members in brackets are the plan data, each optional and written only when it is not at its
// default (none, no cap, off, "buy-only"): planMode "buy-only" or "sell-allowed", smallestBuy and
// held in whole dollars, maxFundShare in whole percent, maxAverageRisk a score with at most one
// decimal, riskScore a whole score, identifier a ticker or ISIN.
#include <stdexcept>
#include <string>

#include "formats/ExactJson.h"
#include "portfolio/PortfolioInfo.h"

// A document that does not describe a portfolio; Field is the path of the offending member
// ("funds[1].allocation.cash").
class EPortfolioJsonError : public std::runtime_error {
public:
    EPortfolioJsonError(const std::string& field, const std::string& problem)
        : std::runtime_error(field + ": " + problem), Field(field) {}
    std::string Field;
};

// The portfolio as one document; an allocation as one object ("name", "stocks", "bonds", "cash").
void WritePortfolioJson(TJsonWriter& writer, const TPortfolioInfo& portfolio);
void WriteAssetInfoJson(TJsonWriter& writer, const TAssetInfo& allocation);

// Parses text as JSON. A number beyond the range of a double throws EPortfolioJsonError naming the
// member that holds it; text that is not JSON throws TJson::parse_error.
TJson ParsePortfolioJson(const std::string& text);

// Fills portfolio (amounts, goal and funds) from document; every member but the plan data is
// required, no other is allowed, and each value must be one the program's own fields can hold
// (portfolio/FieldRanges.h: amounts and minimums in whole dollars, shares, returns, names a
// portfolio file can store, at most MaxAnalysedFunds funds), so that every file written from it
// can be analysed, and every fund is one the fund editor would add (IncomingFunds.h: names trimmed,
// none blank or given twice, splits that total 100 percent). When a fund holds something, invested
// must be the sum of the holdings. Throws EPortfolioJsonError.
void PortfolioFromJson(const TJson& document, TPortfolioInfo& portfolio);
