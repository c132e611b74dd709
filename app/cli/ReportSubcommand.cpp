// kestova-cli report FILE.prt --pdf OUT.pdf: the analysis of analyze, written as the one-page
// report that the results window prints. The report is drawn by the windows' code, which needs Qt's
// widgets and printing; they live in a program of their own (kestova-report) so that the other
// subcommands never load them. This one checks its options and then becomes that program.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "CliCommand.h"

namespace {

namespace fs = std::filesystem;

// kestova-report beside this program (the build tree) or in the installed program folder.
fs::path ReportProgram() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path folder = error ? fs::path(".") : self.parent_path();
    fs::path beside = folder / "kestova-report";
    if (fs::exists(beside, error)) {
        return beside;
    }
    return (folder / KESTOVA_REPORT_PROGRAM_DIR / "kestova-report").lexically_normal();
}

int Report(const std::string& path, const std::string& pdfPath) {
    const fs::path program = ReportProgram();
    const std::string programText = program.string();
    char* const arguments[] = {const_cast<char*>("kestova-report"), const_cast<char*>(path.c_str()),
                               const_cast<char*>(pdfPath.c_str()), nullptr};
    ::execv(programText.c_str(), arguments);
    std::cerr << "kestova-cli: cannot run the report program " << programText << ": " << std::strerror(errno) << '\n';
    return ExitUnavailable;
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
