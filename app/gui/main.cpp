// SPDX-License-Identifier: GPL-3.0-or-later
// The window program: the application object (which shows the error of any command in an error
// box) and its title, the main window (which opens the portfolio the command line names, or the
// last one), the report form that lives as long as the program, and the message loop until the main
// window has closed.
#include "forms/Main.h"
#include "forms/ReportForm.h"
#include "modules/LibraryChoice.h"
#include "platform/Application.h"
#include "platform/FormStyle.h"
#include "platform/ToolkitMessages.h"
#include "portfolio/GlobalInfo.h"
#include "system/FileAccess.h"

#include <iostream>
#include <span>
#include <string_view>

namespace {

// What --help prints: the command line of the program, which the manual page describes in full.
void PrintUsage() {
    std::cout << "Usage: kestova [FILE.prt]\n"
              << ProgramTitle << ' ' << ProgramVersion
              << ": how much to put in each mutual fund for the highest expected return within an\n"
                 "asset-allocation goal.\n\n"
                 "Opens FILE.prt, else the portfolio of the last run, else a new portfolio.\n\n"
                 "  --help     show this help and exit\n"
                 "  --version  show the program's name, version and licence and exit\n\n"
                 "The toolkit's own options (such as -platform offscreen) are also taken.\n";
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the application object exists, so they need no display.
    for (const std::string_view argument : std::span(argv, std::size_t(argc)).subspan(1)) {
        if (argument == "--help") {
            PrintUsage();
            return 0;
        }
        if (argument == "--version") {
            std::cout << "kestova (" << ProgramTitle << ") " << ProgramVersion << '\n' << ProgramLicenceLine << '\n';
            return 0;
        }
    }
    UseLibrariesInProcess();         // the windows' code links both already
    RemoveTemporaryFilesOnSignals(); // a save cut off by a signal leaves no file behind
    // Qt's own chatter ("Unable to detect a web browser ...") is no message for the user; the
    // program speaks through its boxes. KESTOVA_VERBOSE shows Qt's messages.
    RouteToolkitMessages(ToolkitVerbose());
    TApplication application(argc, argv);
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setFont(ProgramFont());
    TfrmMain main(QApplication::arguments().mid(1));
    TfrmReport report;
    main.show();
    return QApplication::exec();
}
