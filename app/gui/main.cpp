// The window program: the application object, the main window, the report form that lives as
// long as the program, and the message loop.
#include <QApplication>

#include "forms/Main.h"
#include "forms/ReportForm.h"
#include "platform/FormStyle.h"
#include "portfolio/GlobalInfo.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setFont(ProgramFont());
    TfrmMain main;
    TfrmReport report;
    main.show();
    return QApplication::exec();
}
