// SPDX-License-Identifier: GPL-3.0-or-later
// The fund editor's controls: where they stand, their limits, filters, hints and handlers.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/AllocationTotal.h"
#include "forms/FundEditor.h"
#include "platform/AlertPicture.h"
#include "platform/Edit.h"
#include "platform/FormStyle.h"
#include "platform/HelpKey.h"
#include "platform/SpinEdit.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/HelpTopics.h"
#include "portfolio/TextCodec.h"

namespace {

// Lays out the fund editor at fixed pixel positions and wires its signals. CreateControls sets up
// the window, has each group and the buttons store their widgets in controls_, and then chains the
// tab order and help topics through those pointers, so everything must exist by then. The two fund
// groups fill the left column, with the buttons above the plan group on the right. ConnectHandlers
// runs afterwards on the same pointers. The right column ends at 318 + 174 = 492, inside the width
// of 500.
constexpr int ClientWidth = 500;
constexpr int ClientHeight = 319;

// The default height matches the 22-pixel edit fields; captions beside the 23-pixel spin boxes
// pass 23.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width, int height = 22) {
    return NewCaption(parent, text, left, top, width, height);
}

// Serves both as the rule for the whole name and as the test for a single typed key.
bool IsStorable(const QString& text) { return IsStorableText(text.toStdString()); }

QPushButton* DialogButton(QWidget* parent, const QString& text, QStyle::StandardPixmap glyph) {
    return new QPushButton(StandardIcon(glyph), text, parent);
}

} // namespace

void TfrmFundEditor::CreateControls() {
    setWindowTitle("Mutual Fund Editor");
    // CustomizeWindowHint drops the default title bar buttons, so just the ones listed here
    // appear. The flags are set before the window is shown, because changing them hides a visible
    // window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    SetFixedClientArea(*this, ClientWidth, ClientHeight);
    CreateInformationGroup();
    CreateAllocationGroup();
    CreatePlanGroup();
    CreateButtons();
    const TFundEditorControls& c = controls_;
    // The order in which Tab visits the controls: down the left column, then the plan fields, then
    // the buttons. A new control that takes the focus belongs in this list, which also gives it
    // its help topic, and the array size must grow with it.
    const std::array<QWidget*, 13> order = {c.txtName,   c.txtReturn, c.chkMinimum, c.spinMinimum,   c.editStocks,
                                            c.editBonds, c.editCash,  c.spinHeld,   c.spinRiskScore, c.txtIdentifier,
                                            c.bitOK,     c.bitCancel, c.bitHelp};
    // Each call links one pair, so the pairs must run from front to back for the chain to hold.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // The general topic goes to every control first; the plan fields replace theirs afterwards, so
    // the order matters.
    for (QWidget* control : order) {
        SetHelpTopic(*control, HelpTopic);
    }
    // The plan fields have topics of their own.
    SetHelpTopic(*c.spinHeld, HelpTopics::Holdings);
    SetHelpTopic(*c.spinRiskScore, HelpTopics::RiskScores);
    SetHelpTopic(*c.txtIdentifier, HelpTopics::RiskScores);
    InstallHelpKey(*this, HelpTopic);
}

void TfrmFundEditor::CreateInformationGroup() {
    TFundEditorControls& c = controls_;
    auto* group = Place(new QGroupBox(" Fund Information ", this), "grpInformation", 12, 8, 297, 137);

    c.txtName = Place(new TEdit(group), "txtName", 96, 21, 137, 22);
    c.txtName->SetMaxLength(int(LongestName));
    // A name the portfolio file cannot hold is refused as it is typed or pasted.
    c.txtName->SetTextRule(IsStorable);
    // Backspace passes by name, so that deleting works whatever IsStorable says of a control
    // character.
    c.txtName->SetKeyFilter([](const QString& key) { return key == BackspaceCharacter || IsStorable(key); });
    LabelFor(*Caption(group, "Fund Name:", 16, 21, 78), *c.txtName);

    c.txtReturn = Place(new TEdit(group), "txtReturn", 96, 49, 54, 22);
    c.txtReturn->SetMaxLength(ReturnFieldLength);
    c.txtReturn->SetKeyFilter(IsDecimalNumberKey);
    LabelFor(*Caption(group, "Return:", 16, 49, 78), *c.txtReturn);
    Caption(group, "%", 154, 49, 14);

    c.chkMinimum =
        Place(new QCheckBox("I require a minimum investment in this fund.", group), "chkMinimum", 16, 80, 244, 17);

    // Whether this field is enabled is not decided here: FormActivate and the check box handler do
    // that.
    c.spinMinimum = Place(new TSpinEdit(group), "spinMinimum", 96, 99, 80, 23);
    c.spinMinimum->SetRange(int(AmountRange.Lowest), LargestAmount);
    c.spinMinimum->SetStep(100);
    c.spinMinimum->SetMaxLength(AmountFieldLength);
    c.spinMinimum->SetKeyFilter(IsWholeNumberKey);
    // Kept in controls_, unlike the other captions of this group, because it is enabled and
    // disabled together with its field.
    c.lblMinimum = Caption(group, "Amount:", 40, 99, 54, 23);
    c.lblMinimum->setObjectName("lblMinimum");
    LabelFor(*c.lblMinimum, *c.spinMinimum);
}

void TfrmFundEditor::CreateAllocationGroup() {
    TFundEditorControls& c = controls_;
    auto* group = Place(new QGroupBox(" Fund Asset Allocation ", this), "grpAllocation", 12, 152, 297, 153);
    Caption(group, "This is how the fund invests in these asset classes:", 16, 18, 270, 19);

    // Builds one share row, so the three fields get the same length limit and key filter. The rows
    // stand 24 pixels apart, at 46, 70 and 94.
    auto shareField = [&](const char* name, int top, const QString& caption) {
        auto* edit = Place(new TEdit(group), name, 77, top, 46, 22);
        edit->SetMaxLength(FundShareFieldLength);
        // The edit pointer is captured by value, since the filter outlives this local variable.
        edit->SetKeyFilter([this, edit](const QString& key) { return editAssetsKeyPress(edit, key); });
        LabelFor(*Caption(group, caption, 127, top, 60), *edit);
        return edit;
    };
    c.editStocks = shareField("editStocks", 46, "% Stocks");
    c.editBonds = shareField("editBonds", 70, "% Bonds");
    c.editCash = shareField("editCash", 94, "% Cash");

    // Three shares of four digits each.
    allocationTotal_ = std::make_unique<TAllocationTotal>(group, TAllocationTotalPlaces{114, 137, 126, "29997.0%"});
    c.imgAlert1 = allocationTotal_->Alert1;
    c.lblTotalPercent = allocationTotal_->Value;
    c.imgAlert2 = allocationTotal_->Alert2;
    // The casts give the braced list a single element type, which the loop needs because the
    // pointers differ in class.
    for (QWidget* w : {static_cast<QWidget*>(c.imgAlert1), static_cast<QWidget*>(c.lblTotalPercent),
                       static_cast<QWidget*>(c.imgAlert2), static_cast<QWidget*>(allocationTotal_->Caption)}) {
        w->setToolTip("This value must equal 100%");
    }
}

// The letters marked with & here (N, R, T) and on the buttons (C, H) differ; a repeated one would
// make its Alt shortcut ambiguous.
void TfrmFundEditor::CreatePlanGroup() {
    TFundEditorControls& c = controls_;
    auto* group = Place(new QGroupBox(" Holdings and Risk ", this), "grpPlan", 318, 152, 174, 153);

    c.spinHeld = Place(new TSpinEdit(group), "spinHeld", 84, 24, 80, 23);
    c.spinHeld->SetRange(int(AmountRange.Lowest), LargestAmount);
    c.spinHeld->SetStep(100);
    c.spinHeld->SetMaxLength(AmountFieldLength);
    c.spinHeld->SetKeyFilter(IsWholeNumberKey);
    LabelFor(*Caption(group, "Held &now:", 10, 24, 72, 23), *c.spinHeld);

    c.spinRiskScore = Place(new TSpinEdit(group), "spinRiskScore", 84, 56, 44, 23);
    c.spinRiskScore->SetRange(int(RiskScoreRange.Lowest), int(RiskScoreRange.Highest));
    c.spinRiskScore->SetStep(1);
    // One digit is enough for scores from 1 to 7, and the range above still has to rule out 0, 8
    // and 9.
    c.spinRiskScore->SetMaxLength(1);
    c.spinRiskScore->SetKeyFilter(IsWholeNumberKey);
    c.spinRiskScore->setToolTip("1 (lowest) to 7; empty when the fund has none");
    LabelFor(*Caption(group, "&Risk score:", 10, 56, 72, 23), *c.spinRiskScore);
    Caption(group, "1 to 7, or empty", 84, 80, 86, 19);

    c.txtIdentifier = Place(new TEdit(group), "txtIdentifier", 84, 108, 84, 22);
    c.txtIdentifier->SetMaxLength(int(LongestIdentifier));
    // Checks the whole text, while the key filter below sees one key at a time.
    c.txtIdentifier->SetTextRule([](const QString& text) { return IsIdentifier(text.toStdString()); });
    c.txtIdentifier->SetKeyFilter([](const QString& key) {
        // The size is tested before front(), which needs a non-empty string. The last test keeps
        // the field to ASCII: "é" is 0xE9, which fits Latin-1 but is not below 0x80.
        return key == BackspaceCharacter ||
               (key.size() == 1 && IsIdentifierCharacter(key.front().toLatin1()) && key.front().unicode() < 0x80);
    });
    c.txtIdentifier->setToolTip("The fund's ticker symbol or ISIN");
    LabelFor(*Caption(group, "&Ticker/ISIN:", 10, 108, 72), *c.txtIdentifier);
    // Gives screen readers a name without the slash and the shortcut mark of the caption.
    c.txtIdentifier->setAccessibleName("Ticker or ISIN");
}

void TfrmFundEditor::CreateButtons() {
    TFundEditorControls& c = controls_;
    c.bitOK = Place(DialogButton(this, "OK", QStyle::SP_DialogOkButton), "bitOK", 318, 16, 80, 31);
    // Enter pressed in a field triggers OK.
    c.bitOK->setDefault(true);
    c.bitCancel = Place(DialogButton(this, "&Cancel", QStyle::SP_DialogCancelButton), "bitCancel", 318, 48, 80, 31);
    c.bitHelp = Place(DialogButton(this, "&Help", QStyle::SP_DialogHelpButton), "bitHelp", 318, 80, 80, 31);
}

// Runs after CreateControls, since it uses the stored pointers, and before FormActivate, so
// filling the fields already reaches these handlers.
void TfrmFundEditor::ConnectHandlers() {
    const TFundEditorControls& c = controls_;
    // A click selects the whole entry, so that typing replaces it.
    connect(c.txtReturn, &TEdit::clicked, c.txtReturn, &QLineEdit::selectAll);
    for (TEdit* share : {c.editStocks, c.editBonds, c.editCash}) {
        connect(share, &TEdit::changed, this, &TfrmFundEditor::UpdateTotal);
        connect(share, &TEdit::keyReleased, this, &TfrmFundEditor::editAssetsKeyUp);
        connect(share, &TEdit::clicked, share, &QLineEdit::selectAll);
    }
    connect(c.chkMinimum, &QCheckBox::toggled, this, &TfrmFundEditor::chkMinimumClick); // also when set from code
    // The risk score is left out on purpose: empty means no score there, and turning it into 0 on
    // leaving would put it outside 1 to 7.
    for (TSpinEdit* amount : {c.spinMinimum, c.spinHeld}) {
        // The pointer is captured by value because the loop variable is gone when the signal
        // arrives.
        connect(amount, &TSpinEdit::exited, this, [amount] { spinAmountExit(amount); });
        connect(amount, &TSpinEdit::clicked, amount, &QAbstractSpinBox::selectAll);
    }
    connect(c.txtIdentifier, &TEdit::clicked, c.txtIdentifier, &QLineEdit::selectAll);
    connect(c.bitOK, &QPushButton::clicked, this, &TfrmFundEditor::bitOKClick);
    connect(c.bitCancel, &QPushButton::clicked, this, &TfrmFundEditor::bitCancelClick);
    connect(c.bitHelp, &QPushButton::clicked, this, &TfrmFundEditor::bitHelpClick);
}
