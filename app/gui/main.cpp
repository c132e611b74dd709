// The window program: the application object (which shows the error of any command in an error
// box), the main window, the report form that lives as long as the program, and the message loop.
#include "forms/Main.h"
#include "forms/ReportForm.h"
#include "platform/Application.h"
#include "platform/FormStyle.h"
#include "portfolio/GlobalInfo.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setFont(ProgramFont());
    TfrmMain main;
    TfrmReport report;
    main.show();
    return QApplication::exec();
}
