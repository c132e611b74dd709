// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli import FUNDS.csv --into FILE.prt: a portfolio file from a spreadsheet's fund table.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "commands/Commands.h"
#include "formats/CsvText.h"
#include "formats/ExactJson.h"
#include "formats/FundsCsv.h"
#include "formats/FundsImport.h"
#include "logic/AsciiCase.h"
#include "logic/FundEntry.h"
#include "logic/GoalView.h"
#include "portfolio/FieldRanges.h"
#include "support/ExitStatus.h"
#include "support/PortfolioFiles.h"

namespace {

// Builds a new portfolio from the command line's goal and amounts and a CSV table of funds, read
// from a file or standard input. Import settles the goal first, then reads the table, then
// reconciles the invested amount with the funds' holdings. The portfolio is written only by the
// last call, so each earlier failure returns its own exit status and leaves the target file
// untouched.
struct TImportOptions {
    std::string Table;
    std::string Into;
    std::string Goal;
    std::int32_t Invested = 0;
    std::int32_t ToInvest = 0;
    const CLI::Option* InvestedOption = nullptr; // whether --invested was given
};

// STOCKS/BONDS/CASH, each share in ShareRange.
std::optional<TAssetInfo> CustomGoal(std::string_view text) {
    TAssetInfo goal;
    goal.Name = CustomGoalName;
    Real6* shares[] = {&goal.Stocks, &goal.Bonds, &goal.Cash};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t slash = text.find('/');
        // The first two shares must be followed by a slash and the third must not. "60/30/10"
        // passes; "60/40" fails at i = 1, where no slash is left, and "60/30/10/0" fails at i = 2,
        // where one still is.
        if ((slash == std::string_view::npos) != (i == 2)) {
            return std::nullopt;
        }
        double share = 0.0;
        // For the last share slash is npos, so substr takes all the remaining text. The range is
        // tested only once the number has been read without a fault.
        if (ReadCsvNumber(TrimBlanks(text.substr(0, slash)), false, share) != TNumberFault::None ||
            !ShareRange.Holds(share)) {
            return std::nullopt;
        }
        *shares[i] = Extended(share);
        // npos + 1 would wrap to 0 and keep the whole text, hence the separate case for the last
        // share.
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    }
    return goal;
}

// The goal as the window saves it: a preset's name (any letter case) with the user's own split
// that a new portfolio starts with, or "Custom" with the shares given.
std::optional<TAssetInfo> GoalOf(const std::string& text) {
    // Preset names are tried before the split, so only text that matches none of them is parsed as
    // shares. Just the name is set here; the shares stay as TAssetInfo initializes them.
    for (std::string_view name : GoalButtonNames) {
        if (EqualIgnoringAsciiCase(TrimBlanks(text), name)) {
            TAssetInfo goal;
            goal.Name = name;
            return goal;
        }
    }
    return CustomGoal(text);
}

int Import(const TImportOptions& options) {
    TPortfolioInfo portfolio;
    portfolio.Invested = options.Invested;
    portfolio.ToInvest = options.ToInvest;
    if (!options.Goal.empty()) {
        const std::optional<TAssetInfo> goal = GoalOf(options.Goal);
        if (!goal) {
            std::cerr << "kestova-cli: --goal: '" << options.Goal << "' is neither a goal (" << GoalNamesText()
                      << ") nor a split STOCKS/BONDS/CASH of shares from " << ExactNumber(ShareRange.Lowest) << " to "
                      << ExactNumber(ShareRange.Highest) << '\n';
            return ExitUsage;
        }
        portfolio.Goal.Assign(*goal);
    }
    const bool fromStdin = options.Table == "-";
    std::ifstream file;
    if (!fromStdin) {
        file.open(options.Table, std::ios::binary);
        if (!file) {
            std::cerr << "kestova-cli: " << options.Table << " cannot be read: " << std::strerror(errno) << '\n';
            return ExitNoInput;
        }
    }
    const std::string name = fromStdin ? "standard input" : options.Table;
    // A file's buffer throws when a read fails; the standard input's only marks its stream, and
    // the table then ends early.
    auto cannotRead = [&name] {
        // errno is read only when this runs, so a library call added between the failed read and
        // this one could change the reason printed.
        std::cerr << "kestova-cli: " << name << " cannot be read: " << std::strerror(errno)
                  << "; nothing was written\n";
        return ExitNoInput;
    };
    try {
        portfolio.Funds = ReadNewFundsCsv(fromStdin ? std::cin : file, TFundInfoList());
    } catch (const EFundsCsvError& error) {
        // A read that breaks off can leave half a row, which then looks like a fault in the table.
        // The stream's error is therefore checked first, and gives ExitNoInput rather than
        // ExitDataError.
        if (fromStdin && std::ferror(stdin) != 0) {
            return cannotRead();
        }
        std::cerr << "kestova-cli: " << name << ", " << error.what() << "; nothing was written\n";
        return ExitDataError;
    } catch (const std::ios_base::failure&) {
        return cannotRead();
    }
    // Input cut off at the end of a row still parses as a valid table, and without this check the
    // shortened list would be written. It relies on std::cin staying synchronized with stdio,
    // since it asks stdin for the error.
    if (fromStdin && std::ferror(stdin) != 0) {
        return cannotRead();
    }
    // With holdings the amount invested now is their sum, as the window shows it.
    if (portfolio.Funds.AnyHeld()) {
        // Kept in 64 bits and checked against the field's range before the portfolio takes the sum
        // over as its invested amount.
        const std::int64_t held = portfolio.Funds.HeldTotal();
        if (!FieldHolds(TField::Invested, held)) {
            std::cerr << "kestova-cli: " << name << ": the sum of what the funds hold, " << held << ", "
                      << OutsideRangeText(TField::Invested) << "; nothing was written\n";
            return ExitDataError;
        }
        // The option's count tells an explicit --invested 0 from the default 0. With holdings of
        // 1500, leaving the option out or giving 1500 is accepted, while an explicit 0 is refused.
        if (options.InvestedOption->count() > 0 && options.Invested != held) {
            std::cerr << "kestova-cli: --invested: must be " << held << ", the sum of what the funds of " << name
                      << " hold; nothing was written\n";
            return ExitUsage;
        }
        portfolio.TakeInvestedFromHoldings();
    }
    return WriteNewPortfolio(options.Into, portfolio, std::cerr);
}

} // namespace

TCommandRun SetUpImport(CLI::App& parser) {
    auto options = std::make_shared<TImportOptions>();
    parser.add_option("funds", options->Table, "The table of funds (.csv), one fund a row; - for standard input")
        ->required();
    parser.add_option("--into", options->Into, "The portfolio file (.prt) to write; an existing one is replaced")
        ->required();
    parser.add_option("--goal", options->Goal,
                      "The allocation goal: " + GoalNamesText() + ", or a split STOCKS/BONDS/CASH (default " +
                          std::string(GoalPresets.front().Name) + ")");
    // The parser owns this option, so the pointer is valid only while the parser lives, and the
    // returned function must run before it is destroyed. The range check happens during parsing,
    // so a negative amount never reaches Import.
    options->InvestedOption = parser
                                  .add_option("--invested", options->Invested,
                                              "Whole dollars invested now (default 0; with holdings their sum)")
                                  ->check(CLI::Range(0, LargestAmount));
    parser.add_option("--to-invest", options->ToInvest, "Whole dollars still to invest (default 0)")
        ->check(CLI::Range(0, LargestAmount));
    return [options] { return Import(*options); };
}
