// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/FundEditor.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "forms/AllocationTotal.h"
#include "platform/Edit.h"
#include "platform/FormStyle.h"
#include "platform/HelpRequest.h"
#include "platform/QtText.h"
#include "platform/SpinEdit.h"

namespace {} // namespace

// Runs the modal dialog that adds or edits one fund. The constructor picks the fund to show,
// either a scratch fund with starting values or one found in the list, then builds the controls
// before connecting them. FormActivate copies that fund into the fields, and FieldTexts reads them
// back as plain text for the running total and for OK. Only OK writes to the list. ShowFundEditor
// ties the steps together and must test HasFund before FormActivate, which dereferences the fund.
TfrmFundEditor::TfrmFundEditor(QWidget* owner, TFundInfoList& funds, TFundEditorMode mode, const std::string& fundName)
    : QDialog(owner), fundList_(funds), mode_(mode), fundName_(fundName) {
    if (mode_ == TFundEditorMode::Add) {
        newFund_ = std::make_unique<TFundInfo>();
        SetStartingValues(*newFund_, fundList_);
        fund_ = newFund_.get();
    } else {
        fund_ = fundList_.FindByName(fundName_);
    }
    CreateControls();
    ConnectHandlers();
}

TfrmFundEditor::~TfrmFundEditor() = default;

void TfrmFundEditor::FormActivate() {
    const TFundTexts texts = TextsOfFund(*fund_);
    TFundEditorControls& c = controls_;
    c.txtName->SetText(ToQString(texts.Name));
    c.txtReturn->SetText(ToQString(texts.Return));
    c.editStocks->SetText(ToQString(texts.Stocks));
    c.editBonds->SetText(ToQString(texts.Bonds));
    c.editCash->SetText(ToQString(texts.Cash));
    c.chkMinimum->setChecked(texts.HasMinimum);
    c.spinMinimum->SetText(ToQString(texts.Minimum));
    c.spinHeld->SetText(ToQString(texts.Held));
    c.spinRiskScore->SetText(ToQString(texts.RiskScore));
    c.txtIdentifier->SetText(ToQString(texts.Identifier));
    // Set directly as well as through the toggled handler, because setChecked signals nothing when
    // the box already has that state.
    c.lblMinimum->setEnabled(c.chkMinimum->isChecked());
    c.spinMinimum->setEnabled(c.chkMinimum->isChecked());
    // Comes after setChecked, whose handler moves the focus to the minimum amount when the box
    // becomes checked.
    c.txtName->setFocus();
    c.txtName->selectAll();
    // Cleared first because UpdateTotal leaves the flag as it was when a share cannot be
    // converted.
    allocationError_ = false;
    UpdateTotal();
}

// Takes the entries as text without converting anything, so an empty risk score stays distinct
// from a number.
TFundTexts TfrmFundEditor::FieldTexts() const {
    const TFundEditorControls& c = controls_;
    TFundTexts texts;
    texts.Name = c.txtName->text().toStdString();
    texts.Return = c.txtReturn->text().toStdString();
    texts.Stocks = c.editStocks->text().toStdString();
    texts.Bonds = c.editBonds->text().toStdString();
    texts.Cash = c.editCash->text().toStdString();
    texts.HasMinimum = c.chkMinimum->isChecked();
    texts.Minimum = c.spinMinimum->Text().toStdString();
    texts.Held = c.spinHeld->Text().toStdString();
    texts.RiskScore = c.spinRiskScore->Text().toStdString();
    texts.Identifier = c.txtIdentifier->text().toStdString();
    return texts;
}

void TfrmFundEditor::ShowConversionError(const EConvertError& error) {
    messages_.Show(TMsgKind::Error, error.what(), TMsgButtons::OK, NoHelpTopic);
}

void TfrmFundEditor::UpdateTotal() {
    const TFundTexts texts = FieldTexts();
    TShareTotal total;
    try {
        total = ShareTotal(texts.Stocks, texts.Bonds, texts.Cash);
    } catch (const EConvertError& error) {
        // The total on display and the error flag keep their last values.
        ShowConversionError(error);
        return;
    }
    allocationTotal_->Show(ToQString(total.Caption), total.AllocationError);
    allocationError_ = total.AllocationError;
}

void TfrmFundEditor::bitOKClick() {
    const TFundTexts texts = FieldTexts();
    try {
        if (const std::optional<std::string> warning = FirstWarning(texts, allocationError_, mode_, fundList_)) {
            messages_.Show(TMsgKind::Warning, *warning, TMsgButtons::OK, NoHelpTopic);
            // The warning is recognised by its text, so these comparisons must build exactly the
            // message FirstWarning returns. Other warnings leave the focus alone.
            if (*warning == InvalidReturnWarning) {
                controls_.txtReturn->setFocus();
            } else if (*warning == OutsideRangeMessage(TField::FundRiskScore, TrimBlanks(texts.Name))) {
                controls_.spinRiskScore->setFocus();
            }
            return;
        }
        const TFundValues values = ReadFundValues(texts, mode_);
        // All values are converted before Add() runs, so a conversion error leaves no half-filled
        // fund in the list. The scratch fund itself never enters it.
        WriteFundValues(values, mode_ == TFundEditorMode::Add ? fundList_.Add() : *fund_);
    } catch (const EConvertError& error) {
        ShowConversionError(error);
        return;
    }
    dialogResult_ = drOK;
    fundName_ = texts.Name;
    done(QDialog::Accepted);
}

void TfrmFundEditor::bitCancelClick() {
    dialogResult_ = drCancel;
    done(QDialog::Rejected);
}

void TfrmFundEditor::bitHelpClick() { HelpRequest::Show(this, HelpTopic); }

void TfrmFundEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void TfrmFundEditor::keyPressEvent(QKeyEvent* event) {
    // Handled here because QDialog would send Escape to reject(), and the dialog would end with
    // drNone instead of drCancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        controls_.bitCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmFundEditor::reject() {
    // Escape reaches Cancel above; what remains is the close box, which ends with drNone.
    done(QDialog::Rejected);
}

bool TfrmFundEditor::editAssetsKeyPress(TEdit* sender, const QString& key) {
    // Returning false refuses the key. With "12.5" in the field, a second point is refused while
    // another digit passes.
    if (!IsDecimalNumberKey(key) || (key == "." && sender->text().contains('.'))) {
        return false;
    }
    sender->ZeroSelection();
    return true;
}

void TfrmFundEditor::editAssetsKeyUp(int key) {
    // Tab moves the focus when pressed, so its release arrives in the field just entered, where
    // nothing has changed yet.
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        UpdateTotal();
    }
}

void TfrmFundEditor::chkMinimumClick() {
    const bool checked = controls_.chkMinimum->isChecked();
    controls_.lblMinimum->setEnabled(checked);
    controls_.spinMinimum->setEnabled(checked);
    if (checked) {
        controls_.spinMinimum->setFocus();
    }
}

void TfrmFundEditor::spinAmountExit(TSpinEdit* sender) {
    // Blanks alone count as empty.
    if (sender->Text().trimmed().isEmpty()) {
        sender->SetText("0");
    }
}

int ShowFundEditor(QWidget* owner, std::string& name, TFundInfoList& funds, TFundEditorMode mode) {
    TfrmFundEditor dialog(owner, funds, mode, name);
    // When editing, an unknown name ends here with no window shown and name untouched.
    if (!dialog.HasFund()) {
        return drNone;
    }
    dialog.FormActivate();
    dialog.exec();
    if (dialog.DialogResult() == drOK) {
        name = dialog.FundName();
    }
    return dialog.DialogResult();
}
