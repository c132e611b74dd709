// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli holdings FILE.prt --from STATEMENT [--into OUT.prt | --apply] [--json]: what a broker's
// statement or table of positions changes in the funds' holdings, printed before anything is
// written; --into writes the changed portfolio to another file, --apply over FILE.prt.
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "formats/HoldingsFile.h"
#include "formats/HoldingsPreviewText.h"
#include "logic/HoldingsMatch.h"
#include "support/ExitStatus.h"
#include "support/PortfolioFiles.h"

namespace {

struct THoldingsOptions {
    std::string File;
    std::string From;
    std::string Into;
    bool Apply = false;
    bool Json = false;
};

int Holdings(const THoldingsOptions& options) {
    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(options.File, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    THoldingsPreview preview;
    try {
        preview = PreviewHoldings(ReadHoldingsFile(options.From), portfolio.Funds);
    } catch (const EHoldingsFileError& error) {
        std::cerr << "kestova-cli: " << error.what() << "; nothing was written\n";
        return error.Unreadable() ? ExitNoInput : ExitDataError;
    } catch (const EHoldingsMatchError& error) {
        std::cerr << "kestova-cli: " << options.From << ", " << error.what() << "; nothing was written\n";
        return ExitDataError;
    }
    if (options.Json) {
        WriteHoldingsPreviewJson(std::cout, preview);
    } else {
        WriteHoldingsPreviewText(std::cout, preview);
    }
    const std::string& target = options.Apply ? options.File : options.Into;
    if (target.empty()) {
        return ExitOk;
    }
    // A preview that did not reach its reader changes nothing.
    if (!std::cout.flush()) {
        return ExitCantWrite;
    }
    ApplyHoldings(preview, portfolio.Funds);
    portfolio.TakeInvestedFromHoldings();
    return WriteNewPortfolio(target, portfolio, std::cerr);
}

} // namespace

TCommandRun SetUpHoldings(CLI::App& parser) {
    auto options = std::make_shared<THoldingsOptions>();
    parser.add_option("file", options->File, "The portfolio file (.prt)")->required();
    parser
        .add_option("--from", options->From,
                    "The broker's statement (OFX or QFX) or table of positions (CSV) that says what is held")
        ->required();
    CLI::Option* into = parser.add_option(
        "--into", options->Into, "Write the portfolio with the new holdings to this file (.prt); it is replaced");
    parser.add_flag("--apply", options->Apply, "Write the portfolio with the new holdings over FILE.prt")
        ->excludes(into);
    parser.add_flag("--json", options->Json, "Print the preview as JSON");
    return [options] { return Holdings(*options); };
}
