// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PortfolioFiles.h"

#include "portfolio/PortfolioFile.h"
#include "support/ExitStatus.h"

// Turns the outcomes of reading and saving portfolio files into command line messages and results.
// A failed read writes one message and gives false; a failed save gives ExitCantCreate, with its
// text worded by SaveFailure.
bool ReadPortfolioOrReport(const std::string& path, TPortfolioInfo& portfolio, std::ostream& errors) {
    std::string problem;
    const TPortfolioReadOutcome outcome = ReadPortfolioFile(path, portfolio, problem);
    switch (outcome) {
    case TPortfolioReadOutcome::Ok:
        return true;
    case TPortfolioReadOutcome::MissingFile:
        errors << "kestova-cli: Unable to locate " << path << ".\n";
        return false;
    case TPortfolioReadOutcome::WrongSignature:
        errors << "kestova-cli: " << path << " is not a portfolio file.\n";
        return false;
    case TPortfolioReadOutcome::NotAFile:
    case TPortfolioReadOutcome::Unreadable:
    case TPortfolioReadOutcome::TooManyFunds:
        errors << "kestova-cli: " << ReadProblemText(outcome, path, problem) << '\n';
        return false;
    case TPortfolioReadOutcome::Damaged:
        // Damaged leaves the switch for the message below it, which also serves an outcome that
        // matches no case.
        break;
    }
    errors << "kestova-cli: " << path << " is not a valid file or is corrupted.\n";
    return false;
}

int WriteNewPortfolio(const std::string& path, const TPortfolioInfo& portfolio, std::ostream& errors) {
    // Comes before the write, so that a signal during the save already finds the cleanup in place.
    RemoveTemporaryFilesOnSignals();
    const TPortfolioSaveResult saved = WritePortfolioFile(path, portfolio);
    if (!saved.Saved) {
        errors << "kestova-cli: " << SaveFailure(path, saved.Outcome, saved.ErrorText) << '\n';
        return ExitCantCreate;
    }
    return ExitOk;
}

std::string SaveFailure(const std::string& path, TReplaceOutcome outcome, const std::string& message) {
    switch (outcome) {
    case TReplaceOutcome::Replaced:
        return {};
    // The new file is in place here, so the "cannot be saved" wording below would be untrue.
    case TReplaceOutcome::NotDurable:
        return message;
    case TReplaceOutcome::NotSaved:
        break;
    }
    // For a.prt and the message "disk full" this gives "a.prt cannot be saved: disk full".
    return path + " cannot be saved: " + message;
}
