// kestova-cli create FILE.prt < portfolio.json: a portfolio file from the JSON that show --json prints.
#include <iostream>
#include <iterator>
#include <memory>

#include "CliCommand.h"
#include "PortfolioFiles.h"
#include "PortfolioJson.h"
#include "portfolio/FileAccess.h"

namespace {

[[maybe_unused]] const bool registered = RegisterCommand(
    "create", "Write a portfolio file from JSON on standard input", [](CLI::App& command) -> TCommandRun {
        // Shared with the closure because parsing writes the path after this setup has returned.
        auto path = std::make_shared<std::string>();
        command.add_option("file", *path, "The portfolio file (.prt) to write; an existing one is replaced")
            ->required();
        return [path] {
            TPortfolioInfo portfolio;
            try {
                // Standard input is read to its end before parsing; empty input is not valid JSON
                // and ends as a parse_error.
                const std::string text(std::istreambuf_iterator<char>(std::cin), {});
                PortfolioFromJson(TJson::parse(text), portfolio);
            } catch (const TJson::parse_error& error) {
                std::cerr << "kestova-cli: the input is not JSON: " << error.what() << '\n';
                return ExitDataError;
            } catch (const EPortfolioJsonError& error) {
                std::cerr << "kestova-cli: " << error.what() << '\n';
                return ExitDataError;
            }
            // Reached only once the whole document has been accepted, so malformed input returns
            // ExitDataError with the file at path untouched. Exceptions other than the two caught
            // above leave this function.
            RemoveTemporaryFilesOnSignals();
            return WritePortfolioOrReport(*path, portfolio, std::cerr) ? ExitOk : ExitCantCreate;
        };
    });

} // namespace
