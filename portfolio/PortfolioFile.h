// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Portfolio files: the signature "OPTIMIZER", the version text and the portfolio's body, 93 bytes
// plus 96 for each fund, then the plan block when the portfolio has plan data
// (portfolio/PlanBlock.h).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "portfolio/PortfolioInfo.h"
#include "system/FileAccess.h"

// NotAFile: a named pipe, a device or a socket is at the path; Unreadable: the file cannot be
// opened or read; TooManyFunds: the file holds more than MaxFileFunds funds (FieldRanges.h).
enum class TPortfolioReadOutcome { Ok, MissingFile, WrongSignature, Damaged, NotAFile, Unreadable, TooManyFunds };

// Reads a portfolio file into a portfolio of its own, which replaces target only when the whole
// file has been read (with FileName set to path); on any other outcome target is untouched. After
// NotAFile problem names what is at the path ("a named pipe"), after Unreadable it says why
// ("Permission denied"), after TooManyFunds it is the fund count ("22,369,621"). The signature is
// compared first, so that another program's file is WrongSignature whatever its size; then a fund
// count that the file's size cannot hold is Damaged, and one above MaxFileFunds TooManyFunds,
// before any fund is read. Of the bytes after the last fund record only a plan block's is loaded.
TPortfolioReadOutcome ReadPortfolioFile(const std::string& path, TPortfolioInfo& target, std::string& problem);
// The same without the problem.
TPortfolioReadOutcome ReadPortfolioFile(const std::string& path, TPortfolioInfo& target);

// What the user is told of a NotAFile, an Unreadable or a TooManyFunds outcome with its problem,
// as in "PATH is not a file: it is a named pipe.", "PATH cannot be read: Permission denied." or
// "PATH holds 22,369,621 funds; this program reads at most 100,000.".
std::string ReadProblemText(TPortfolioReadOutcome outcome, const std::string& path, const std::string& problem);

// The same for a file's bytes (TooManyFunds without its problem); target.FileName becomes that of
// a cleared portfolio.
TPortfolioReadOutcome ReadPortfolioImage(std::span<const std::uint8_t> image, TPortfolioInfo& target);

// A text for the user when a name holds a character the file cannot store (naming the fund or
// the goal), or empty.
std::string UnstorableNameError(const TPortfolioInfo& portfolio);

// The file's bytes; throws ETextNotStorable when UnstorableNameError is not empty.
std::vector<std::uint8_t> PortfolioImage(const TPortfolioInfo& portfolio);

struct TPortfolioSaveResult {
    bool Saved = false;    // the file is in place and on the disk
    std::string ErrorText; // why the save failed, for the caller to show or log
    // NotDurable: the new file is in place, but a system crash could still undo the save.
    TReplaceOutcome Outcome = TReplaceOutcome::NotSaved;
};

// Writes the portfolio file at path as ReplaceFile does; a failed save leaves any old file at path
// as it was, a save that is not durable leaves the new one. A name the file cannot store, a plan
// field outside its range (PlanRangeError) or more than MaxFileFunds funds is refused before
// anything is written.
TPortfolioSaveResult WritePortfolioFile(const std::string& path, const TPortfolioInfo& portfolio);
