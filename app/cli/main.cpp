// kestova-cli: portfolio files and their analysis from the command line.
#include <iostream>

#include "CliCommand.h"
#include "portfolio/GlobalInfo.h"

int main(int argc, char** argv) {
    return RunReportingErrors([argc, argv] {
        CLI::App cli{std::string(ProgramTitle) + " " + ProgramVersion + " on the command line", "kestova-cli"};
        cli.require_subcommand(1);
        const std::vector<TRegisteredCommand> commands = AddRegisteredCommands(cli);
        try {
            cli.parse(argc, argv);
        } catch (const CLI::ParseError& error) {
            const int status = cli.exit(error); // prints help to stdout, errors to stderr
            return status == 0 ? ExitOk : ExitUsage;
        }
        for (const TRegisteredCommand& command : commands) {
            if (command.Parser->parsed()) {
                return command.Run();
            }
        }
        return ExitUsage;
    });
}
