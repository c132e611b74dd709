// kestova-cli show FILE.prt [--json | --csv]: every stored field of a portfolio file, or its funds as a table.
#include <iostream>
#include <memory>

#include "CliCommand.h"
#include "FundsCsv.h"
#include "PortfolioFiles.h"
#include "PortfolioJson.h"

namespace {

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// Uses ExactNumber, so the shares appear with all their digits and not rounded as in the analysis
// results.
std::string Split(const TAssetInfo& allocation) {
    return "stocks " + ExactNumber(allocation.Stocks) + ", bonds " + ExactNumber(allocation.Bonds) + ", cash " +
           ExactNumber(allocation.Cash);
}

void PrintPortfolio(std::ostream& out, const TPortfolioInfo& portfolio) {
    out << "Invested:   " << portfolio.Invested << '\n';
    out << "To invest:  " << portfolio.ToInvest << '\n';
    out << "Goal:       " << portfolio.Goal.Name.str() << " (" << Split(portfolio.Goal) << ")\n";
    out << "Funds:      " << portfolio.Funds.Count() << '\n';
    // Funds are listed in stored order, without sorting or filtering.
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        out << '\n' << "  " << fund.Name.str() << '\n';
        out << "    return       " << ExactNumber(fund.Return) << '\n';
        out << "    selected     " << YesNo(fund.Selected) << '\n';
        out << "    has minimum  " << YesNo(fund.HasMinimum) << '\n';
        // Printed even when HasMinimum is false, because the file stores the amount either way and
        // this listing shows what is stored.
        out << "    minimum      " << ExactNumber(fund.Minimum) << '\n';
        out << "    allocation   " << fund.Allocation.Name.str() << " (" << Split(fund.Allocation) << ")\n";
    }
}

[[maybe_unused]] const bool registered =
    RegisterCommand("show", "Print every stored field of a portfolio file", [](CLI::App& command) -> TCommandRun {
        // The parser writes to these after the setup has returned, and the closure reads them when
        // the command runs; shared ownership keeps them alive for both.
        auto path = std::make_shared<std::string>();
        auto json = std::make_shared<bool>(false);
        auto csv = std::make_shared<bool>(false);
        command.add_option("file", *path, "The portfolio file (.prt)")->required();
        CLI::Option* jsonFlag =
            command.add_flag("--json", *json, "Print the portfolio as JSON, the schema that create reads");
        // Giving both flags is a parsing error, so the order of the tests below never has to
        // settle a conflict.
        command.add_flag("--csv", *csv, "Print the funds as the table (CSV) that import reads")->excludes(jsonFlag);
        return [path, json, csv] {
            TPortfolioInfo portfolio;
            // Nothing has been written to standard output at this point, so a bad file leaves it
            // empty and its reason goes to standard error.
            if (!ReadPortfolioOrReport(*path, portfolio, std::cerr)) {
                return ExitBadFile;
            }
            if (*csv) {
                // Only the funds are passed on: the invested amounts and the portfolio's goal
                // appear in the JSON and text forms but not in the table.
                WriteFundsCsv(std::cout, portfolio.Funds);
            } else if (*json) {
                TJsonWriter writer(std::cout);
                WritePortfolioJson(writer, portfolio);
            } else {
                PrintPortfolio(std::cout, portfolio);
            }
            return ExitOk;
        };
    });

} // namespace
