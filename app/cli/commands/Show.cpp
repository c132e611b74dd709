// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli show FILE.prt [--json | --csv]: every stored field of a portfolio file, or its funds as a table.
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "formats/FundsCsv.h"
#include "formats/PortfolioJson.h"
#include "support/ExitStatus.h"
#include "support/PortfolioFiles.h"

namespace {

struct TShowOptions {
    std::string File;
    bool Json = false;
    bool Csv = false;
};

std::string YesNo(bool value) { return value ? "yes" : "no"; }

std::string Split(const TAssetInfo& allocation) {
    return "stocks " + ExactNumber(allocation.Stocks) + ", bonds " + ExactNumber(allocation.Bonds) + ", cash " +
           ExactNumber(allocation.Cash);
}

void PrintPortfolio(std::ostream& out, const TPortfolioInfo& portfolio) {
    out << "Invested:   " << portfolio.Invested << '\n';
    out << "To invest:  " << portfolio.ToInvest << '\n';
    out << "Goal:       " << portfolio.Goal.Name.str() << " (" << Split(portfolio.Goal) << ")\n";
    out << "Funds:      " << portfolio.Funds.Count() << '\n';
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        out << '\n' << "  " << fund.Name.str() << '\n';
        out << "    return       " << ExactNumber(fund.Return) << '\n';
        out << "    selected     " << YesNo(fund.Selected) << '\n';
        out << "    has minimum  " << YesNo(fund.HasMinimum) << '\n';
        out << "    minimum      " << ExactNumber(fund.Minimum) << '\n';
        out << "    allocation   " << fund.Allocation.Name.str() << " (" << Split(fund.Allocation) << ")\n";
    }
}

int Show(const TShowOptions& options) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(options.File, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    if (options.Csv) {
        WriteFundsCsv(std::cout, portfolio.Funds);
    } else if (options.Json) {
        TJsonWriter writer(std::cout);
        WritePortfolioJson(writer, portfolio);
    } else {
        PrintPortfolio(std::cout, portfolio);
    }
    return ExitOk;
}

} // namespace

TCommandRun SetUpShow(CLI::App& parser) {
    auto options = std::make_shared<TShowOptions>();
    parser.add_option("file", options->File, "The portfolio file (.prt)")->required();
    CLI::Option* json =
        parser.add_flag("--json", options->Json, "Print the portfolio as JSON, the schema that create reads");
    parser.add_flag("--csv", options->Csv, "Print the funds as the table (CSV) that import reads")->excludes(json);
    return [options] { return Show(*options); };
}
