// The window program: the application object (which shows the error of any command in an error
// box) and its title, the main window (which opens the portfolio the command line names, or the
// last one), the report form that lives as long as the program, and the message loop until the main
// window has closed.
#include "forms/Main.h"
#include "forms/ReportForm.h"
#include "platform/Application.h"
#include "platform/FormStyle.h"
#include "platform/ToolkitMessages.h"
#include "portfolio/FileAccess.h"
#include "portfolio/GlobalInfo.h"

int main(int argc, char* argv[]) {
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
