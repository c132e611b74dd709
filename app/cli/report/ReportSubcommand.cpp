// kestova-cli report FILE.prt --pdf OUT.pdf: the analysis of analyze, written as the one-page
// report that the results window prints. The report is drawn by the windows' code, on Qt's
// offscreen platform, so no display is needed.
#include <iostream>
#include <memory>

#include <QApplication>

#include "AnalyzeCommand.h"
#include "AnalyzeFile.h"
#include "CliCommand.h"
#include "CliMessages.h"
#include "PortfolioFiles.h"
#include "ReportForm.h"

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
        written_ = report.WritePdf(pdfPath_);
    }

    bool Written() const { return written_; }

private:
    QString pdfPath_;
    bool written_ = false;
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
    if (status == ExitOk && !view.Written()) {
        std::cerr << "kestova-cli: cannot write " << pdfPath << '\n';
        return ExitCantCreate;
    }
    return status;
}

[[maybe_unused]] const bool registered =
    RegisterCommand("report", "Analyse a portfolio file and write the printed report as a PDF file",
                    [](CLI::App& command) -> TCommandRun {
                        auto path = std::make_shared<std::string>();
                        auto pdf = std::make_shared<std::string>();
                        command.add_option("file", *path, "The portfolio file (.prt)")->required();
                        command.add_option("--pdf", *pdf, "The PDF file to write")->required();
                        return [path, pdf] { return Report(*path, *pdf); };
                    });

} // namespace
