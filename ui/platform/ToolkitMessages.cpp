// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ToolkitMessages.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include <QString>
#include <QtGlobal>

namespace {

namespace fs = std::filesystem;

// Each folder is named for the process that made it, so that a later run can tell the folders of
// processes that were killed before they could remove theirs.
constexpr std::string_view FolderPrefix = "kestova-runtime-";

void FatalOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

// The process that made a runtime folder, from the folder's name; 0 when the name is not one.
pid_t MakerOf(std::string_view name) {
    if (!name.starts_with(FolderPrefix)) {
        return 0;
    }
    name.remove_prefix(FolderPrefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end != name.data() && *end == '-' ? pid : 0;
}

bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the runtime folders of this user's processes that no longer run.
void RemoveLeftFolders(const fs::path& temporary) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(temporary, error)) {
        const pid_t maker = MakerOf(entry.path().filename().string());
        struct stat status {};
        if (maker <= 0 || maker == ::getpid() || IsRunning(maker) || ::lstat(entry.path().c_str(), &status) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
            continue;
        }
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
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
    fs::path temporary = fs::temp_directory_path(error);
    if (error) {
        temporary = "/tmp";
    }
    RemoveLeftFolders(temporary);
    std::string pattern = (temporary / (std::string(FolderPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp makes the folder with mode 0700, as Qt wants a runtime folder.
    if (::mkdtemp(pattern.data()) != nullptr) {
        made_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    }
}

TRuntimeFolder::~TRuntimeFolder() {
    if (!made_.empty()) {
        std::error_code ignored;
        fs::remove_all(made_, ignored);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}
