// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli create FILE.prt < portfolio.json: a portfolio file from the JSON that show --json prints.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include <unistd.h>

#include "commands/Commands.h"
#include "formats/PortfolioJson.h"
#include "support/ExitStatus.h"
#include "support/PortfolioFiles.h"
#include "system/FileAccess.h"

namespace {

struct TCreateOptions {
    std::string File;
};

// The JSON of the largest portfolio an analysis takes, 10,000 funds with names of 30 characters
// written as escapes, is about 7 MB.
constexpr std::uint64_t MaxDocumentBytes = 64 << 20;

int Create(const TCreateOptions& options) {
    TPortfolioInfo portfolio;
    std::vector<std::uint8_t> input;
    switch (ReadWholeStream(STDIN_FILENO, MaxDocumentBytes, input)) {
    case TStreamRead::Whole:
        break;
    case TStreamRead::TooLarge:
        std::cerr << "kestova-cli: the input is larger than 64 MiB, more than any portfolio takes; nothing was "
                     "written\n";
        return ExitDataError;
    case TStreamRead::Failed:
        std::cerr << "kestova-cli: the input cannot be read: " << std::strerror(errno) << '\n';
        return ExitNoInput;
    }
    try {
        PortfolioFromJson(ParsePortfolioJson(std::string(input.begin(), input.end())), portfolio);
    } catch (const TJson::parse_error& error) {
        std::cerr << "kestova-cli: the input is not JSON: " << error.what() << '\n';
        return ExitDataError;
    } catch (const TJson::exception& error) { // the base of every other error of the library
        std::cerr << "kestova-cli: the input cannot be read: " << error.what() << '\n';
        return ExitDataError;
    } catch (const EPortfolioJsonError& error) {
        std::cerr << "kestova-cli: " << error.what() << '\n';
        return ExitDataError;
    }
    return WriteNewPortfolio(options.File, portfolio, std::cerr);
}

} // namespace

TCommandRun SetUpCreate(CLI::App& parser) {
    auto options = std::make_shared<TCreateOptions>();
    parser.add_option("file", options->File, "The portfolio file (.prt) to write; an existing one is replaced")
        ->required();
    return [options] { return Create(*options); };
}
