// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal dialog in which the user adds a fund to the portfolio or changes one: name, expected
// return, the fund's own stocks/bonds/cash split, an optional minimum investment, and the plan
// data: what the fund holds now, its risk score and its ticker or ISIN. Between
// opening and OK it touches neither the list nor its funds; OK checks the entries and then
// appends the new fund or overwrites the edited one in place.
#include <memory>
#include <string>

#include <QDialog>

#include "logic/FundEntry.h"
#include "platform/MessageBoxes.h"
#include "portfolio/FundInfo.h"
#include "portfolio/HelpTopics.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TAlertPicture;
class TAllocationTotal;
class TEdit;
class TSpinEdit;

// How the dialog ended.
enum TDialogResult : int { drNone = 0, drOK = 1, drCancel = 2 };

struct TFundEditorControls {
    TEdit* txtName = nullptr;
    TEdit* txtReturn = nullptr;
    QCheckBox* chkMinimum = nullptr;
    QLabel* lblMinimum = nullptr;
    TSpinEdit* spinMinimum = nullptr;
    TEdit* editStocks = nullptr;
    TEdit* editBonds = nullptr;
    TEdit* editCash = nullptr;
    TAlertPicture* imgAlert1 = nullptr;
    QLabel* lblTotalPercent = nullptr;
    TAlertPicture* imgAlert2 = nullptr;
    // The plan data: what the fund holds today, its risk score (empty: none) and its identifier.
    TSpinEdit* spinHeld = nullptr;
    TSpinEdit* spinRiskScore = nullptr;
    TEdit* txtIdentifier = nullptr;
    QPushButton* bitOK = nullptr;
    QPushButton* bitCancel = nullptr;
    QPushButton* bitHelp = nullptr;
};

class TfrmFundEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = HelpTopics::SelectedFunds;

    // fund names the fund to edit; it is ignored when adding.
    TfrmFundEditor(QWidget* owner, TFundInfoList& funds, TFundEditorMode mode, const std::string& fundName);
    ~TfrmFundEditor() override;

    const TFundEditorControls& Controls() const { return controls_; }
    bool AllocationError() const { return allocationError_; }
    int DialogResult() const { return dialogResult_; }
    // After OK: the name field's text as typed.
    const std::string& FundName() const { return fundName_; }
    // Whether the fund to edit was found (always, when adding).
    bool HasFund() const { return fund_ != nullptr; }

    // Fills the fields from the fund, once, as the dialog opens.
    void FormActivate();
    void UpdateTotal();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override; // the close box

private:
    void CreateControls();
    void CreateInformationGroup();
    void CreateAllocationGroup();
    void CreatePlanGroup();
    void CreateButtons();
    void ConnectHandlers();
    TFundTexts FieldTexts() const;
    void ShowConversionError(const EConvertError& error);

    void bitOKClick();
    void bitCancelClick();
    void bitHelpClick();
    bool editAssetsKeyPress(TEdit* sender, const QString& key);
    void editAssetsKeyUp(int key);
    void chkMinimumClick();
    // An amount field left empty shows 0.
    static void spinAmountExit(TSpinEdit* sender);

    TFundEditorControls controls_;
    std::unique_ptr<TAllocationTotal> allocationTotal_;
    TMessageBoxes messages_{this};
    TFundInfoList& fundList_;
    TFundEditorMode mode_;
    std::string fundName_;
    std::unique_ptr<TFundInfo> newFund_; // the starting values of a new fund
    TFundInfo* fund_ = nullptr;
    bool allocationError_ = false;
    int dialogResult_ = drNone;
};

// Opens the dialog modally over owner for a new fund (name empty) or the fund of that name, and
// returns how it ended; after OK, name is the name field's text, otherwise it is unchanged.
int ShowFundEditor(QWidget* owner, std::string& name, TFundInfoList& funds, TFundEditorMode mode);
