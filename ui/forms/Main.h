// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the only place where a portfolio is edited. It owns the portfolio and the goal
// presets, shows the portfolio in four groups (investment amounts, asset-allocation goal, fund
// list, plan) and keeps the money total, the allocation total with its alert pictures and the fund rows
// current after every edit.
//
// Setting a control's value from code raises its notifications at once; ApplyingPreset and
// Closing keep those from acting where they must not.
//
// It starts with the last portfolio of the per-user settings, or the file its command line names,
// and stores the last file and the recent files again when it is destroyed.
#include <array>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QStringList>

#include "logic/DocumentCommands.h"
#include "platform/MessageBoxes.h"
#include "portfolio/AssetInfo.h"
#include "portfolio/PortfolioInfo.h"

class QAction;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TAlertPicture;
class TAllocationTotal;
class TEdit;
class TFileDrag;
class THeaderStrip;
class TListRow;
class TRadioButton;
class TSortedList;
class TSpinEdit;

// The window's controls, named as the handlers know them.
struct TMainControls {
    QGroupBox* grpInvestment = nullptr;
    TEdit* mskInvested = nullptr;
    TEdit* mskToInvest = nullptr;
    QLabel* lblTotalInvested = nullptr;

    QGroupBox* grpAllocation = nullptr;
    TRadioButton* rdoGrowth = nullptr;
    TRadioButton* rdoModerateGrowth = nullptr;
    TRadioButton* rdoConservativeGrowth = nullptr;
    TRadioButton* rdoIncome = nullptr;
    TRadioButton* rdoCustom = nullptr;
    TSpinEdit* spinStocks = nullptr;
    TSpinEdit* spinBonds = nullptr;
    TSpinEdit* spinCash = nullptr;
    QLabel* lblTotalPercent = nullptr;
    TAlertPicture* imgAlert1 = nullptr;
    TAlertPicture* imgAlert2 = nullptr;

    // The plan: buy only or sell allowed, the smallest buy, the cap on one fund's share and on the
    // average risk; an empty field is off.
    QGroupBox* grpPlan = nullptr;
    TRadioButton* rdoBuyOnly = nullptr;
    TRadioButton* rdoSellAllowed = nullptr;
    TSpinEdit* spinSmallestBuy = nullptr;
    TSpinEdit* spinMaxFundShare = nullptr;
    TEdit* editMaxAverageRisk = nullptr;

    QGroupBox* grpFunds = nullptr;
    THeaderStrip* hdrFunds = nullptr;
    TSortedList* lstFunds = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QMenu* popFunds = nullptr;
    QAction* popAdd = nullptr;
    QAction* popEdit = nullptr;
    QAction* popDelete = nullptr;

    QPushButton* bitHelp = nullptr;
    // The analyze command, btnAnalyzeClick.
    QPushButton* btnAnalyze = nullptr;

    // The File menu; the recent-file items and the separator above them show only for entries.
    QMenu* File1 = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    // The fund list from and to a spreadsheet's table.
    QAction* ImportFunds1 = nullptr;
    QAction* ExportFunds1 = nullptr;
    QAction* ImportHoldings1 = nullptr;
    QAction* MRUSeparator = nullptr;
    std::array<QAction*, 3> MRU{};
    QAction* Exit1 = nullptr;

    // The Help menu; "&Contents" opens help topic 0. F1 opens the topic of the control with the
    // focus, topic 0 where the control has none.
    QMenu* Help1 = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* MutualFundConcepts1 = nullptr;
    QAction* UsingtheSoftware1 = nullptr;
    QAction* MiscellaneousInfo1 = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // The five goal buttons in the order of GoalButtonNames.
    std::array<TRadioButton*, 5> GoalButtons() const {
        return {rdoGrowth, rdoModerateGrowth, rdoConservativeGrowth, rdoIncome, rdoCustom};
    }
};

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // The client area below the menu bar.
    static constexpr int ClientWidth = 549;
    static constexpr int ClientHeight = 393;

    // arguments: the command line after the program's name; the first names a portfolio file to
    // open instead of the last one.
    explicit TfrmMain(const QStringList& arguments = {}, QWidget* parent = nullptr);
    // Stores the settings.
    ~TfrmMain() override;

    const TMainControls& Controls() const { return controls_; }
    TPortfolioInfo& Portfolio() { return portfolio_; }
    TAssetInfoList& GoalPresets() { return goalPresets_; }
    // The presets' "Custom" entry, the user's own split; null until ShowGoal first runs.
    TAssetInfo* CustomGoal() const { return customGoal_; }
    IMessages& Messages() { return messages_; }
    // Takes files dropped on the window once start-up is done.
    TFileDrag* FileDrag() const { return fileDrag_; }

    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Whether the allocation total on screen is not exactly 100.
    bool AllocationError() const { return allocationError_; }
    void SetAllocationError(bool error) { allocationError_ = error; }
    bool Closing() const { return closing_; }

    // The display routines: the whole window, the money total, the allocation total of a goal,
    // the goal of Portfolio, the fund rows, and the Custom goal from the percentage fields.
    void ShowPortfolio();
    void ShowInvestedTotal();
    void ShowAllocationTotal(const TAssetInfo& goal);
    void ShowGoal();
    // The plan group from Portfolio.
    void ShowPlan();
    // The fund rows; the Held column shows only while a fund holds something, and then the amount
    // invested now is their sum, shown and not typed.
    void FillFundList();
    void UpdateCustomGoal();
    void UpdateCaption(const std::string& path);
    // Gives mskInvested the focus with its whole text selected, so that the amount typed next
    // replaces the one shown, also when the field had the focus already.
    void FocusInvested();

    // The analyze command: the inputs of the controls into Portfolio, then the checks, the
    // optimizer and its results window or message.
    void CollectPortfolio();
    void btnAnalyzeClick();

protected:
    void showEvent(QShowEvent* event) override;
    // The close query: a modified portfolio may be saved first, and the close cancelled.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<IDocumentView> NewDocumentView();
    void FormCreate(const QStringList& arguments);
    void FormDestroy();
    void CreateControls();
    void CreateMenus();
    void CreateInvestmentGroup(QWidget* client);
    void CreateAllocationGroup(QWidget* client);
    void CreateFundsGroup(QWidget* client);
    void CreatePlanGroup(QWidget* client);
    void ConnectPlanHandlers();
    void CreateButtons(QWidget* client);
    void SetTabOrder();
    void ConnectHandlers();

    bool mskEditKeyPress(const QString& key);
    void mskEditChange();
    void AssetButtonClick(TRadioButton* sender);
    bool spinAssetsKeyPress(TSpinEdit* sender, const QString& key);
    void spinAssetsClick(TSpinEdit* sender);
    void spinAssetsChange();
    void spinAssetsKeyUp(int key);
    void PlanModeClick(TRadioButton* sender);
    void spinPlanChange();
    void editMaxAverageRiskChange();
    // The amount invested now as the holdings make it: typed without any, their sum with some.
    void ShowHoldings();
    void lstFundsChange(TListRow* row);
    void lstFundsDblClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void bitHelpClick();

    void File1Click();
    void mnuFileNewClick();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void MRUClick(int position);
    void ImportFunds1Click();
    void ExportFunds1Click();
    // File > Import Holdings: a broker's statement or table of positions, its preview, and on OK
    // the holdings in the fund list and the amount invested now (MainHoldings.cpp).
    void ImportHoldings1Click();
    // Adds the funds of the table at path to the fund list, or says why it adds none.
    void ImportFundsFrom(const std::string& path);
    void Exit1Click();
    void mnuHelpAboutClick();
    // The files of a drop on the window: the last one is opened, or imported when it is a table.
    void fileDragDrop(const QStringList& namesWithPath);

    // Gives the list the focus and makes row its focused and selected row (none clears both).
    void FocusFundRow(TListRow* row);

    TMainControls controls_;
    std::unique_ptr<TAllocationTotal> allocationTotal_;
    TMessageBoxes messages_{this};
    bool modified_ = false;
    bool applyingPreset_ = false;
    bool allocationError_ = false;
    bool closing_ = false;
    bool centred_ = false;
    TAssetInfoList goalPresets_;
    TAssetInfo* customGoal_ = nullptr;
    TPortfolioInfo portfolio_;
    std::unique_ptr<IDocumentView> documentView_;
    std::unique_ptr<TDocumentCommands> documents_;
    TFileDrag* fileDrag_ = nullptr;
};
