// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli: portfolio files and their analysis from the command line.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "CommandTable.h"
#include "StandardOutput.h"
#include "modules/LibraryChoice.h"
#include "portfolio/GlobalInfo.h"
#include "support/ExitStatus.h"

namespace {

int RunCommandLine(int argc, char** argv) {
    return RunReportingErrors([argc, argv] {
        CLI::App cli{std::string(ProgramTitle) + " " + ProgramVersion + " on the command line", "kestova-cli"};
        cli.set_version_flag("--version", std::string("kestova-cli (") + ProgramTitle + ") " + ProgramVersion + "\n" +
                                              ProgramLicenceLine);
        cli.require_subcommand(1);
        const std::vector<TAddedCommand> commands = AddCommands(cli, argc > 1 ? argv[1] : "");
        // CLI11 takes a first word that names no command for a missing command: name it instead.
        if (argc > 1 && argv[1][0] != '-') {
            std::string names;
            bool known = false;
            for (const TAddedCommand& command : commands) {
                known = known || command.Parser->get_name() == argv[1];
                names += (names.empty() ? "" : ", ") + command.Parser->get_name();
            }
            if (!known) {
                std::cerr << argv[1] << " is not a command of this program (" << names
                          << ")\nRun with --help for more information.\n";
                return ExitUsage;
            }
        }
        try {
            cli.parse(argc, argv);
        } catch (const CLI::ParseError& error) {
            const int status = cli.exit(error); // prints help to stdout, errors to stderr
            return status == 0 ? ExitOk : ExitUsage;
        }
        for (const TAddedCommand& command : commands) {
            if (command.Parser->parsed()) {
                return command.Run();
            }
        }
        return ExitUsage;
    });
}

} // namespace

int main(int argc, char** argv) {
#ifdef KESTOVA_LIBRARIES_IN_PROCESS
    UseLibrariesLinkedStatically(); // the static program has ICU and GMP inside
#else
    UseModulesOnDemand(); // a run loads ICU and GMP only when it first needs them
#endif
    const int status = RunWritingStandardOutput([argc, argv] { return RunCommandLine(argc, argv); });
    // Standard output is written and closed, standard error is unbuffered: nothing is left that the
    // destructors of static objects and the unloading of libraries would add to a run but time.
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
