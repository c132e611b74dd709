// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/DocumentCommands.h"

#include <filesystem>
#include <system_error>

#include "logic/GoalView.h"
#include "logic/SaveTarget.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/PortfolioFile.h"

namespace {

// A path named on the command line, made independent of the folder the program was started in, so
// that the settings remember a path the next start finds.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // An empty path, or one that cannot be resolved, comes back as given; the error code keeps
    // that failure from throwing.
    return error || path.empty() ? path : absolute.string();
}

// Text that yields no integer counts as 0, so a save is not stopped by an unfinished amount field.
std::int32_t AmountOf(const std::string& fieldText) { return FieldInteger(fieldText).value_or(0); }

// CurrentFile is the name a new portfolio is given: bare after a start without a file, in the
// program's folder after New.
bool NeverSaved() {
    return CurrentFile == NewPortfolioFileName || CurrentFile == ProgramDir + std::string(NewPortfolioFileName);
}

// The question before a modified portfolio is left. A portfolio never saved has no folder yet: the
// question names it as the save dialog will propose it, and says that the dialog comes.
std::string SaveQuestion() {
    if (NeverSaved()) {
        return "Do you want to save " + std::string(NewPortfolioFileName) +
               "?\rIt has never been saved: Yes opens the Save As dialog to choose its folder and name.";
    }
    return "Do you want to save " + CurrentFile + "?";
}

} // namespace

TDocumentCommands::TDocumentCommands(TPortfolioInfo& portfolio, IMessages& messages, IDocumentView& view)
    : portfolio_(portfolio), messages_(messages), view_(view) {}

// Copies the window's inputs into the portfolio, then writes it. The copied values stay even when
// the write fails. CurrentFile and the modified mark are left to the callers.
bool TDocumentCommands::SavePortfolio(const std::string& path) {
    const TSaveInputs inputs = view_.SaveInputs();
    portfolio_.Invested = AmountOf(inputs.Invested);
    portfolio_.ToInvest = AmountOf(inputs.ToInvest);
    portfolio_.TakeInvestedFromHoldings(); // with holdings their sum, whatever the field shows
    if (inputs.GoalName) {
        portfolio_.Goal.Name = *inputs.GoalName;
    }
    // Null means no custom goal, and the portfolio keeps its shares. Only the three shares are
    // copied, so the goal name set above stands.
    if (inputs.CustomGoal != nullptr) {
        portfolio_.Goal.Stocks = inputs.CustomGoal->Stocks;
        portfolio_.Goal.Bonds = inputs.CustomGoal->Bonds;
        portfolio_.Goal.Cash = inputs.CustomGoal->Cash;
    }
    const TPortfolioSaveResult result = WritePortfolioFile(path, portfolio_);
    if (!result.Saved) {
        messages_.Show(TMsgKind::Error, SaveFailureText(path, result.ErrorText), TMsgButtons::OK, NoHelpTopic);
    }
    // Also runs after a failed write. SaveAs has by then set CurrentFile to this path, so caption
    // and CurrentFile agree.
    view_.UpdateCaption(path);
    return result.Saved;
}

// True only when the file was read in full and shown. CurrentFile is not touched here, because
// OpenPortfolio sets it after success while OpenStartFile has it set beforehand.
bool TDocumentCommands::LoadPortfolio(const std::string& path, bool showErrors) {
    std::string problem;
    const TPortfolioReadOutcome outcome = ReadPortfolioFile(path, portfolio_, problem);
    switch (outcome) {
    case TPortfolioReadOutcome::Ok:
        view_.ShowPortfolio();
        // Follows ShowPortfolio, so a mark set while the controls are being filled does not
        // survive.
        view_.SetModified(false);
        return true;
    case TPortfolioReadOutcome::NotAFile:
    case TPortfolioReadOutcome::Unreadable:
    case TPortfolioReadOutcome::TooManyFunds:
        if (showErrors) {
            messages_.Show(TMsgKind::Error, ReadProblemText(outcome, path, problem), TMsgButtons::OK, NoHelpTopic);
        }
        return false;
    case TPortfolioReadOutcome::Damaged:
        if (showErrors) {
            messages_.Show(TMsgKind::Error, path + " is not a valid file or is corrupted.", TMsgButtons::OK,
                           NoHelpTopic);
        }
        return false;
    // These two give no message of their own even with showErrors; OpenPortfolio reports every
    // failed load with "Unable to load".
    case TPortfolioReadOutcome::MissingFile:
    case TPortfolioReadOutcome::WrongSignature:
        break;
    }
    return false;
}

// False when the dialog is cancelled or the write fails, which makes the callers give up opening
// or closing and keep the data.
bool TDocumentCommands::SaveForQuestion() { return NeverSaved() ? SaveAs() : SavePortfolio(CurrentFile); }

bool TDocumentCommands::SaveModifiedBeforeOpening() {
    if (!view_.Modified()) {
        return true;
    }
    const TMsgAnswer answer = messages_.Show(TMsgKind::Confirmation, SaveQuestion(), TMsgButtons::YesNo, NoHelpTopic);
    // Any answer but Yes goes on without saving; Yes goes on only once the save has succeeded.
    return answer != TMsgAnswer::Yes || SaveForQuestion();
}

void TDocumentCommands::OpenPortfolio(const std::string& path) {
    if (!SaveModifiedBeforeOpening()) {
        return;
    }
    // CurrentFile and the recent list change only after a successful load, so a failed one leaves
    // both alone.
    if (LoadPortfolio(path, true)) {
        CurrentFile = path;
        recentFiles_.Insert(path);
    } else {
        messages_.Show(TMsgKind::Error, "Unable to load " + path, TMsgButtons::OK, NoHelpTopic);
    }
}

// Asks whether or not anything was modified, and offers no save: Yes discards the data at once.
void TDocumentCommands::New() {
    const TMsgAnswer answer = messages_.Show(TMsgKind::Confirmation,
                                             "Your current data will be deleted from memory.\r"
                                             "Are you sure you want to create a new portfolio?",
                                             TMsgButtons::YesNo, NoHelpTopic);
    if (answer != TMsgAnswer::Yes) {
        return;
    }
    portfolio_.Clear();
    // Read after Clear, so that it is the new portfolio's name, which NeverSaved recognises.
    CurrentFile = portfolio_.FileName;
    view_.ShowPortfolio();
    view_.FocusInvested();
}

// With an empty CurrentFile nothing happens. The modified mark goes only after a successful write.
void TDocumentCommands::Save() {
    if (NeverSaved()) {
        SaveAs();
    } else if (!CurrentFile.empty() && SavePortfolio(CurrentFile)) {
        view_.SetModified(false);
    }
}

bool TDocumentCommands::SaveAs() {
    const std::string start =
        NeverSaved() ? (std::filesystem::path(view_.DocumentsFolder()) / NewPortfolioFileName).string() : CurrentFile;
    const std::optional<std::string> chosen = view_.ChooseSavePath(start);
    // A cancelled dialog returns false before CurrentFile is changed.
    return chosen && SaveAs(*chosen);
}

bool TDocumentCommands::SaveAs(const std::string& chosenPath) {
    // The suffix is settled first, so that the overwrite question concerns the very file that will
    // be written.
    const std::string target = WithDefaultSuffix(chosenPath, ".prt");
    if (!MayOverwrite(target, messages_)) {
        return false;
    }
    // Set before the write and kept if that fails; the modified mark then stays as it was.
    CurrentFile = target;
    const bool saved = SavePortfolio(CurrentFile);
    if (saved) {
        view_.SetModified(false);
    }
    return saved;
}

void TDocumentCommands::OpenRecent(int position) {
    const std::string entry = recentFiles_.Entry(position); // a copy: opening inserts into the list
    // Checked first, so that a vanished file does not raise the question about saving.
    if (FileExists(entry)) {
        OpenPortfolio(entry);
    } else {
        messages_.Show(TMsgKind::Warning, "Unable to locate " + entry + ".", TMsgButtons::OK, NoHelpTopic);
    }
}

// The leading :: is needed: inside the class the plain name finds this method, not the free
// function.
TRecentMenu TDocumentCommands::RecentMenu() const { return ::RecentMenu(recentFiles_, ProgramDir); }

void TDocumentCommands::OpenDropped(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    // Of several dropped files only the last is opened.
    const std::string& path = paths.back();
    if (FileExists(path)) {
        OpenPortfolio(path);
        view_.ComeForward();
    } else {
        messages_.Show(TMsgKind::Warning, "Unable to locate " + path + ".", TMsgButtons::OK, NoHelpTopic);
    }
}

// True lets the window close: when nothing is modified, on No, or on Yes after a successful save.
// Cancel keeps it open.
bool TDocumentCommands::CloseQuery() {
    if (!view_.Modified()) {
        return true;
    }
    switch (messages_.Show(TMsgKind::Confirmation, SaveQuestion(), TMsgButtons::YesNoCancel, NoHelpTopic)) {
    case TMsgAnswer::Yes:
        return SaveForQuestion();
    case TMsgAnswer::No:
        return true;
    case TMsgAnswer::Cancel:
    case TMsgAnswer::OK:
        break;
    }
    return false;
}

// First step of a start: TakeCommandLine may then replace the remembered file, and OpenStartFile
// loads whichever CurrentFile names. Run later, this would overwrite the command line's choice.
void TDocumentCommands::LoadSettings(ISettingsKey& key) {
    TDocumentSettings settings = ReadDocumentSettings(key);
    CurrentFile = std::move(settings.LastFile);
    recentFiles_.SetEntries(std::move(settings.RecentFiles));
}

void TDocumentCommands::TakeCommandLine(const std::vector<std::string>& arguments) {
    // Only the first argument counts, and it wins over the file from the settings.
    if (!arguments.empty()) {
        CurrentFile = AbsolutePath(arguments.front());
    } else if (CurrentFile.empty()) {
        CurrentFile = NewPortfolioFileName;
    }
}

void TDocumentCommands::OpenStartFile() {
    // Loads silently: a remembered file that is gone or unreadable just starts a new portfolio,
    // whose bare name sends the first Save to the dialog.
    if (!LoadPortfolio(CurrentFile, false)) {
        CurrentFile = NewPortfolioFileName;
        portfolio_.Clear();
        view_.ShowPortfolio();
    }
}

// Stores what LoadSettings reads back at the next start.
void TDocumentCommands::StoreSettings(ISettingsKey& key) const {
    WriteDocumentSettings(key, {CurrentFile, recentFiles_.Entries()});
}
