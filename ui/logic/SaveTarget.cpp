// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/SaveTarget.h"

#include <filesystem>
#include <system_error>

#include "logic/FileNames.h"

// Settles the path a save writes to, asks before a file is replaced and words a failure.
// "report.v2" already holds a dot, so it gains no suffix.
std::string WithDefaultSuffix(const std::string& chosenPath, std::string_view suffix) {
    return FileNamePart(chosenPath).find('.') == std::string_view::npos ? chosenPath + std::string(suffix) : chosenPath;
}

bool MayOverwrite(const std::string& target, IMessages& messages) {
    // The question is put only when a file is there; any answer but Yes refuses.
    return !FileExists(target) || messages.Show(TMsgKind::Confirmation, target + " exists.  Overwrite?",
                                                TMsgButtons::YesNo, NoHelpTopic) == TMsgAnswer::Yes;
}

std::string SaveFailureText(const std::string& path, const std::string& reason) {
    std::string text = path + " cannot be saved.  Try saving\runder a different filename.";
    if (!reason.empty()) {
        text += "\r\r" + reason + (reason.ends_with('.') ? "" : ".");
    }
    return text;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // With an error code passed, a failed lookup does not throw; a missing path counts as no file.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}
