// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrintDialog.h"

#include <deque>

#include <QPrintDialog>
#include <QPrinter>

namespace {

struct TQueuedAnswer {
    bool Confirmed;
    QString PdfFile;
};

std::deque<TQueuedAnswer>& Queue() {
    static std::deque<TQueuedAnswer> queue;
    return queue;
}

} // namespace

bool TPrintDialog::Execute(QPrinter& printer, QWidget* owner) {
    if (!Queue().empty()) {
        TQueuedAnswer answer = Queue().front();
        Queue().pop_front();
        // A refusal, or a confirmation without a file name, leaves the printer's settings as they
        // were.
        if (answer.Confirmed && !answer.PdfFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answer.PdfFile);
        }
        return answer.Confirmed;
    }
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

void TPrintDialog::QueueAnswer(bool confirmed, const QString& pdfFile) { Queue().push_back({confirmed, pdfFile}); }
