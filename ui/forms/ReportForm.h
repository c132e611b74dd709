// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report form: the one-page report of an analysis, filled before every preview and print.
// The program creates one at start-up, after the main window, and keeps it to the end.
#include <QByteArray>
#include <QString>

#include "logic/ReportContent.h"
#include "optimizer/PortfolioOptimizer.h"
#include "system/FileAccess.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

class TfrmReport {
public:
    TfrmReport();
    ~TfrmReport();
    TfrmReport(const TfrmReport&) = delete;
    TfrmReport& operator=(const TfrmReport&) = delete;

    // The report form of the program, or nullptr before it is created.
    static TfrmReport* Instance();

    TReportContent Content;

    // Shows the report in the print preview and returns when the user closes it; the user can
    // print from there too.
    void Preview(QWidget* owner);
    // Prints the report on the given printer, on US Letter whatever paper it was set to.
    void Print(QPrinter& printer);
    // Writes the report as a one-page PDF file the way portfolio files are saved: when it fails, an
    // old file stays as it was. A named pipe or a device (/dev/stdout) is written into.
    TReplaceResult WritePdf(const QString& path);

private:
    // The report as a one-page PDF document; empty when it cannot be drawn.
    QByteArray PdfDocument();
    // False when the device could not be opened (a file that cannot be written).
    bool Render(QPagedPaintDevice& device);
};

// Fills the report from a solved analysis, with today's date and the user's month names and
// thousands separator.
void FillReport(TfrmReport& report, const TPortfolioOptimizer& optimizer);
