// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's application object. An error that a command raises (a floating-point overflow, a
// list's index error, a conversion error, a failed allocation or any other) ends that command,
// never the program: the event that started it is taken as handled, an error box with the error's
// message is shown, and the program goes on with the next event. This is the one place that does
// so; a command that changes its document keeps it as it was when it fails (see btnAnalyzeClick).
#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};
