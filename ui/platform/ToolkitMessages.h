// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Qt itself says on standard error ("QStandardPaths: XDG_RUNTIME_DIR not set ...",
// "QPainter::begin(): Returned false") is no message of the program's: a program whose standard
// error belongs to its user routes Qt's messages here before it creates its application object.
#include <filesystem>

// Drops Qt's messages, all but the fatal one that ends the program; verbose keeps Qt's own way
// of printing them all.
void RouteToolkitMessages(bool verbose);

// Whether the user asked to see Qt's messages: KESTOVA_VERBOSE is set and not empty.
bool ToolkitVerbose();

// A runtime folder for Qt when the session gives none (XDG_RUNTIME_DIR unset or empty): a private
// temporary folder, readable by the user alone, that the program uses for its life and removes
// when the object goes. A process killed first cannot remove its folder; the next one removes the
// folders of the user's processes that have ended.
class TRuntimeFolder {
public:
    TRuntimeFolder();
    ~TRuntimeFolder();
    TRuntimeFolder(const TRuntimeFolder&) = delete;
    TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;

    // The folder made, or empty when the session's own folder is used (or none could be made).
    const std::filesystem::path& Made() const { return made_; }

private:
    std::filesystem::path made_;
};
