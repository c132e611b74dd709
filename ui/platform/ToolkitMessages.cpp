#include "platform/ToolkitMessages.h"

#include <stdlib.h>

#include <cstdio>
#include <string>
#include <system_error>

#include <QString>
#include <QtGlobal>

namespace {

void FatalOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

void RouteToolkitMessages(bool verbose) {
    if (!verbose) {
        qInstallMessageHandler(FatalOnly);
    }
}

bool ToolkitVerbose() { return !qEnvironmentVariableIsEmpty("KESTOVA_VERBOSE"); }

TRuntimeFolder::TRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "kestova-runtime-XXXXXX").string();
    if (error) {
        pattern = "/tmp/kestova-runtime-XXXXXX";
    }
    // mkdtemp makes the folder with mode 0700, as Qt wants a runtime folder.
    if (::mkdtemp(pattern.data()) != nullptr) {
        made_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    }
}

TRuntimeFolder::~TRuntimeFolder() {
    if (!made_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(made_, ignored);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}
