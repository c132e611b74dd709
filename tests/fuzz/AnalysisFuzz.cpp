// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes, read as a portfolio file, to the whole analysis that kestova-cli analyze
// runs: the goal as shown, the checks, the optimizer, the notes and the printed results. The only
// error it may raise is the floating-point overflow of a value no store can hold (the command line
// reports it with status 70); anything else raised, a crash or an out-of-bounds access is a fault.
// The JSON must be a document, and a second analysis of the same file must print the same bytes.
// What kestova-cli explain runs must end as the analysis does (status, messages, overflow) and
// print a JSON document too.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>

#include "formats/ExactJson.h"
#include "portfolio/PortfolioFile.h"
#include "support/AnalyzeFile.h"
#include "support/ExplainFile.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "analysis: %s %s\n", what, detail.c_str());
    std::abort();
}

struct TPrinted {
    bool Overflowed = false;
    int Status = 0;
    std::string Out;
    std::string Errors;
};

using TPrint = int (*)(TPortfolioInfo&, bool, std::ostream&, std::ostream&);

int AnalyzeOnly(TPortfolioInfo& portfolio, bool json, std::ostream& out, std::ostream& errors) {
    return AnalyzeAndPrint(portfolio, json ? TResultsFormat::Json : TResultsFormat::Text, out, errors);
}

TPrinted Analyze(const TPortfolioInfo& read, bool json, TPrint print = AnalyzeOnly) {
    TPortfolioInfo portfolio;
    portfolio.Assign(read);
    std::ostringstream out;
    std::ostringstream errors;
    TPrinted printed;
    try {
        printed.Status = print(portfolio, json, out, errors);
    } catch (const EOverflow&) {
        printed.Overflowed = true;
    }
    printed.Out = out.str();
    printed.Errors = errors.str();
    return printed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPortfolioInfo read;
    if (ReadPortfolioImage(std::span(data, size), read) != TPortfolioReadOutcome::Ok) {
        return 0;
    }
    const TPrinted json = Analyze(read, true);
    if (!json.Overflowed) {
        if (json.Status < 0 || json.Status > 3) {
            Fail("an analysis ended with status", std::to_string(json.Status));
        }
        const TJson document = TJson::parse(json.Out, nullptr, false);
        if (document.is_discarded() || !document.contains("messages")) {
            Fail("the JSON of the analysis is not a document:", json.Out);
        }
    }
    const TPrinted again = Analyze(read, true);
    if (again.Overflowed != json.Overflowed || again.Out != json.Out || again.Errors != json.Errors) {
        Fail("a second analysis of the same file printed something else:", again.Out);
    }
    const TPrinted text = Analyze(read, false);
    if (text.Overflowed != json.Overflowed || text.Status != json.Status || text.Errors != json.Errors) {
        Fail("the text analysis ended otherwise than the JSON one:", text.Errors);
    }
    for (const bool asJson : {true, false}) {
        const TPrinted explained = Analyze(read, asJson, ExplainAndPrint);
        if (explained.Overflowed != json.Overflowed || explained.Status != json.Status ||
            explained.Errors != json.Errors) {
            Fail("explain ended otherwise than the analysis:", explained.Errors);
        }
        if (asJson && !explained.Overflowed && TJson::parse(explained.Out, nullptr, false).is_discarded()) {
            Fail("the JSON of explain is not a document:", explained.Out);
        }
    }
    return 0;
}
