// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli report FILE.prt --pdf OUT.pdf: the analysis of analyze, written as the one-page
// report that the results window prints. The report is drawn by the windows' code, which needs Qt's
// widgets and printing; they live in a program of their own (kestova-report) so that the other
// commands never load them. This one checks its options and then becomes that program.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "modules/CompanionFiles.h"
#include "support/ExitStatus.h"

namespace {

struct TReportOptions {
    std::string File;
    std::string Pdf;
};

int Report(const TReportOptions& options) {
    const std::string programText = CompanionFile("kestova-report", KESTOVA_REPORT_PROGRAM_FOLDER).string();
    char* const arguments[] = {const_cast<char*>("kestova-report"), const_cast<char*>(options.File.c_str()),
                               const_cast<char*>(options.Pdf.c_str()), nullptr};
    ::execv(programText.c_str(), arguments);
    std::cerr << "kestova-cli: cannot run the report program " << programText << ": " << std::strerror(errno) << '\n';
    return ExitUnavailable;
}

} // namespace

TCommandRun SetUpReport(CLI::App& parser) {
    auto options = std::make_shared<TReportOptions>();
    parser.add_option("file", options->File, "The portfolio file (.prt)")->required();
    parser.add_option("--pdf", options->Pdf, "The PDF file to write")->required();
    return [options] { return Report(*options); };
}
