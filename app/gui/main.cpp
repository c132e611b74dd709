// The window program: the application object, the main window and the message loop.
#include <QApplication>

#include "FormStyle.h"
#include "GlobalInfo.h"
#include "Main.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setFont(ProgramFont());
    TfrmMain main;
    main.show();
    return QApplication::exec();
}
