// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's document commands without the window: New, Open, Save, Save As, the recent
// files, a dropped file, the question before closing, and the start-up and shutdown steps that
// concern documents. They decide which question to ask, what each answer does and what the user
// is told; the window supplies what only it can do through IDocumentView: the open dialog's choice
// is handed in here, the save dialog is asked for through the view.
//
// CurrentFile (portfolio/GlobalInfo.h) is the path Save writes to and the settings remember;
// Portfolio.FileName is the file the shown portfolio came from. Paths are UTF-8.
//
// A portfolio that has never been saved (CurrentFile is the new portfolio's name, bare or in the
// program's folder) is saved only through the save dialog, which starts in the user's documents
// folder: the program's folder is no user's, and the working folder is wherever the program was
// started from.
#include <optional>
#include <string>
#include <vector>

#include "logic/DocumentSettings.h"
#include "logic/RecentFiles.h"
#include "portfolio/AssetInfo.h"
#include "portfolio/Messages.h"
#include "portfolio/PortfolioInfo.h"

// What the window's controls hold for saving.
struct TSaveInputs {
    std::string Invested; // the texts of the two money fields
    std::string ToInvest;
    std::optional<std::string> GoalName;    // the caption of the checked goal button, if one is
    const TAssetInfo* CustomGoal = nullptr; // the user's own split, saved whichever button is checked
};

class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual TSaveInputs SaveInputs() const = 0;
    // Fills every control from the portfolio; this marks it modified.
    virtual void ShowPortfolio() = 0;
    virtual void UpdateCaption(const std::string& path) = 0;
    // After New: the focus goes to the amount already invested.
    virtual void FocusInvested() = 0;
    // After a drop: the window comes to the front, the focus goes to the amount already invested
    // and its whole text is selected.
    virtual void ComeForward() = 0;
    // The save dialog, starting with startPath; the chosen path, or nullopt when the user cancelled.
    virtual std::optional<std::string> ChooseSavePath(const std::string& startPath) = 0;
    // Where the save dialog starts for a portfolio that has never been saved.
    virtual std::string DocumentsFolder() const = 0;
};

class TDocumentCommands {
public:
    TDocumentCommands(TPortfolioInfo& portfolio, IMessages& messages, IDocumentView& view);

    // Takes the amounts and the goal from the controls into the portfolio and writes its file; on
    // failure says so. Sets the caption for path either way; CurrentFile and Modified stay.
    bool SavePortfolio(const std::string& path);
    // Reads the file into the portfolio and shows it, unmodified. A missing file or one that is no
    // portfolio file fails silently; a damaged one is reported when showErrors is set. The
    // portfolio is unchanged after a failure.
    bool LoadPortfolio(const std::string& path, bool showErrors);
    // Offers to save a modified portfolio (a failed save opens nothing), loads path and makes it
    // CurrentFile and the newest recent file, or says it could not be loaded.
    void OpenPortfolio(const std::string& path);

    // The File menu: New (after its question); Save under CurrentFile without a dialog, or through
    // the save dialog when the portfolio has never been saved; Save As through the save dialog,
    // or under a path already chosen in it; and the recent file at position 0 to 2. Save As is
    // true when the portfolio was written, false after a cancel, a No to overwriting or a failure.
    void New();
    void Save();
    bool SaveAs();
    bool SaveAs(const std::string& chosenPath);
    void OpenRecent(int position);
    TRecentMenu RecentMenu() const;

    // Files dropped on the window: only the last one is opened.
    void OpenDropped(const std::vector<std::string>& paths);

    // Whether the window may close, after offering to save a modified portfolio.
    bool CloseQuery();

    // Start-up, in this order: the settings, the command line's arguments (the program's own name
    // not among them), then the start file, opened without any message, or else a new portfolio.
    void LoadSettings(ISettingsKey& key);
    void TakeCommandLine(const std::vector<std::string>& arguments);
    void OpenStartFile();
    // Shutdown: the last file (saved or not) and the recent files.
    void StoreSettings(ISettingsKey& key) const;

    const TRecentFiles& RecentFiles() const { return recentFiles_; }

private:
    // The Yes of a save question: under CurrentFile, or through the save dialog.
    bool SaveForQuestion();
    bool SaveModifiedBeforeOpening();

    TPortfolioInfo& portfolio_;
    IMessages& messages_;
    IDocumentView& view_;
    TRecentFiles recentFiles_;
};
