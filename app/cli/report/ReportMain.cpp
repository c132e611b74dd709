// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-report FILE.prt OUT.pdf: the program that kestova-cli report becomes once its options are
// checked. It analyses the file as analyze does and writes the results as the one-page report that
// the results window prints, drawn by the windows' code on Qt's offscreen platform, so no display is
// needed. Its messages and exit statuses are those of kestova-cli.
#include <iostream>
#include <memory>

#include <QApplication>

#include "forms/ReportForm.h"
#include "logic/AnalyzeCommand.h"
#include "modules/LibraryChoice.h"
#include "platform/ToolkitMessages.h"
#include "support/AnalyzeFile.h"
#include "support/CliMessages.h"
#include "support/ExitStatus.h"
#include "support/PortfolioFiles.h"

namespace {

// The window's part of the command: the results become the report, written as a PDF file.
class TReportView : public IAnalyzeView {
public:
    explicit TReportView(const std::string& pdfPath) : pdfPath_(QString::fromStdString(pdfPath)) {}

    void FocusInvestedField() override {}
    void FocusFundList() override {}
    void ShowResults(const TPortfolioOptimizer& optimizer) override {
        TfrmReport report;
        FillReport(report, optimizer);
        RemoveTemporaryFilesOnSignals();
        written_ = report.WritePdf(pdfPath_);
    }

    // Why the PDF file is not in place and on the disk, or empty.
    std::string Failure() const { return SaveFailure(pdfPath_.toStdString(), written_.Outcome, written_.Message); }

private:
    QString pdfPath_;
    TReplaceResult written_;
};

int Report(const std::string& path, const std::string& pdfPath) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "kestova-cli";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    TPortfolioInfo portfolio;
    if (!ReadPortfolioOrReport(path, portfolio, std::cerr)) {
        return ExitBadFile;
    }
    const bool allocationError = CollectGoalAsShown(portfolio);
    TCliMessages messages(std::cerr);
    TReportView view(pdfPath);
    const int status = ExitStatusOf(AnalyzePortfolio(portfolio, allocationError, messages, view));
    if (status == ExitOk && !view.Failure().empty()) {
        std::cerr << "kestova-cli: " << view.Failure() << '\n';
        return ExitCantCreate;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    UseLibrariesInProcess(); // the windows' code links both already
    if (argc != 3) {
        std::cerr << "usage: kestova-cli report FILE.prt --pdf OUT.pdf\n";
        return ExitUsage;
    }
    return RunReportingErrors([&] {
        // Standard error carries the program's own messages only; KESTOVA_VERBOSE shows Qt's too.
        const TRuntimeFolder runtimeFolder;
        RouteToolkitMessages(ToolkitVerbose());
        return Report(argv[1], argv[2]);
    });
}
