// kestova-cli create FILE.prt < portfolio.json: a portfolio file from the JSON that show --json prints.
#include <iostream>
#include <iterator>
#include <memory>

#include "commands/Commands.h"
#include "formats/PortfolioJson.h"
#include "portfolio/FileAccess.h"
#include "support/ExitStatus.h"
#include "support/PortfolioFiles.h"

namespace {

struct TCreateOptions {
    std::string File;
};

int Create(const TCreateOptions& options) {
    TPortfolioInfo portfolio;
    try {
        const std::string text(std::istreambuf_iterator<char>(std::cin), {});
        PortfolioFromJson(ParsePortfolioJson(text), portfolio);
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
    RemoveTemporaryFilesOnSignals();
    return WritePortfolioOrReport(options.File, portfolio, std::cerr) ? ExitOk : ExitCantCreate;
}

} // namespace

TCommandRun SetUpCreate(CLI::App& parser) {
    auto options = std::make_shared<TCreateOptions>();
    parser.add_option("file", options->File, "The portfolio file (.prt) to write; an existing one is replaced")
        ->required();
    return [options] { return Create(*options); };
}
