// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli show FILE.prt [--json | --csv]: every stored field of a portfolio file, or its funds as a table.
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "formats/FundsCsv.h"
#include "formats/PortfolioJson.h"
#include "logic/MainTexts.h"
#include "support/ExitStatus.h"
#include "support/PortfolioFiles.h"

namespace {

// Reads one portfolio file and prints it on standard output as a plain listing, as JSON or as a
// CSV table. SetUpShow ties the command line to one options object and returns the closure that
// later runs Show with it. Show reads the file before it prints, so a failed read leaves standard
// output empty and ends with ExitBadFile. In the plain listing, PrintPortfolio writes the fixed
// fields and leaves the optional plan data to PrintPlanSettings and PrintFundPlan.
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

// The plan settings, on one line, only in a portfolio with plan data: without it the listing is
// the one it always was.
void PrintPlanSettings(std::ostream& out, const TPortfolioInfo& portfolio) {
    if (!portfolio.HasPlanData()) {
        return;
    }
    out << "Plan:       " << (portfolio.PlanMode == TPlanMode::SellAllowed ? "sell allowed" : "buy only");
    // Zero means that a limit is not set, and its clause is left out. A buy-only plan with a
    // smallest buy of 500 and no other limit ends as "buy only; smallest buy 500".
    if (portfolio.SmallestBuy != 0) {
        out << "; smallest buy " << portfolio.SmallestBuy;
    }
    if (portfolio.MaxFundShare != 0) {
        out << "; at most " << portfolio.MaxFundShare << " % in one fund";
    }
    if (portfolio.MaxAverageRisk != 0) {
        out << "; average risk at most " << AverageRiskText(portfolio.MaxAverageRisk);
    }
    out << '\n';
}

// A fund's plan data, each field only where it is set.
void PrintFundPlan(std::ostream& out, const TFundInfo& fund) {
    if (fund.Held != 0) {
        out << "    held         " << fund.Held << '\n';
    }
    // An unset score is marked by NoRiskScore, so the test is against that constant and not
    // against zero as for Held.
    if (fund.RiskScore != NoRiskScore) {
        out << "    risk score   " << fund.RiskScore << '\n';
    }
    if (!fund.Identifier.empty()) {
        out << "    identifier   " << fund.Identifier.str() << '\n';
    }
}

void PrintPortfolio(std::ostream& out, const TPortfolioInfo& portfolio) {
    out << "Invested:   " << portfolio.Invested << '\n';
    out << "To invest:  " << portfolio.ToInvest << '\n';
    out << "Goal:       " << portfolio.Goal.Name.str() << " (" << Split(portfolio.Goal) << ")\n";
    PrintPlanSettings(out, portfolio);
    out << "Funds:      " << portfolio.Funds.Count() << '\n';
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        out << '\n' << "  " << fund.Name.str() << '\n';
        out << "    return       " << ExactNumber(fund.Return) << '\n';
        out << "    selected     " << YesNo(fund.Selected) << '\n';
        out << "    has minimum  " << YesNo(fund.HasMinimum) << '\n';
        out << "    minimum      " << ExactNumber(fund.Minimum) << '\n';
        out << "    allocation   " << fund.Allocation.Name.str() << " (" << Split(fund.Allocation) << ")\n";
        PrintFundPlan(out, fund);
    }
}

int Show(const TShowOptions& options) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(options.File, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    // The parser lets --csv and --json exclude each other, so the order of these tests does not
    // matter. The table gets the funds alone, without the goal or the amounts.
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
    // Shared because the parser writes into the options after this function has returned; the
    // closure's copy of the pointer keeps them alive until the command runs.
    auto options = std::make_shared<TShowOptions>();
    parser.add_option("file", options->File, "The portfolio file (.prt)")->required();
    CLI::Option* json =
        parser.add_flag("--json", options->Json, "Print the portfolio as JSON, the schema that create reads");
    parser.add_flag("--csv", options->Csv, "Print the funds as the table (CSV) that import reads")->excludes(json);
    return [options] { return Show(*options); };
}
