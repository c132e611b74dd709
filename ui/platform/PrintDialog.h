// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard print dialog. Tests answer it without showing it, as they answer message boxes:
// a queued answer is taken instead of showing the dialog.
#include <QString>

class QPrinter;
class QWidget;

class TPrintDialog {
public:
    // Lets the user choose a printer (or a PDF file) for printer, modally over owner; true when
    // the user confirmed the dialog.
    static bool Execute(QPrinter& printer, QWidget* owner);

    // For tests: the next Execute answers at once; a confirmed answer with a file name sets the
    // printer to write that PDF file, as choosing "Print to File" in the dialog would.
    static void QueueAnswer(bool confirmed, const QString& pdfFile = {});
};
