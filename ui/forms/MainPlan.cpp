// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's plan: the plan group's controls and handlers, and what holdings change in the
// rest of the window (the Held column, the amount invested now as their sum).
#include <algorithm>

#include <QGroupBox>
#include <QLabel>

#include "forms/FundListColumns.h"
#include "forms/Main.h"
#include "logic/GoalView.h"
#include "logic/MainTexts.h"
#include "platform/Edit.h"
#include "platform/FormStyle.h"
#include "platform/HeaderStrip.h"
#include "platform/KeyFilter.h"
#include "platform/QtText.h"
#include "platform/RadioButton.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/HelpTopics.h"

namespace {

QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width) {
    return NewCaption(parent, text, left, top, width, 21);
}

// A number field of the plan: empty is off, the range is brought in when the focus leaves.
TSpinEdit* PlanSpin(QWidget* group, const char* name, QRect place, const TFieldRange& range, int length) {
    auto* spin = Place(new TSpinEdit(group), name, place.x(), place.y(), place.width(), place.height());
    spin->SetRange(int(range.Lowest), int(range.Highest));
    spin->SetMaxLength(length);
    spin->SetKeyFilter(IsWholeNumberKey);
    return spin;
}

void NameForScreenReader(TSpinEdit& spin, const QString& name) {
    spin.setAccessibleName(name);
    spin.Edit()->setAccessibleName(name);
}

// The number a plan field holds, brought into its range; 0 when it is empty.
int PlanValue(const TSpinEdit& spin) {
    return std::clamp(FieldInteger(spin.Text().toStdString()).value_or(0), spin.Minimum(), spin.Maximum());
}

QString PlanText(int value) { return value == 0 ? QString() : QString::number(value); }

} // namespace

void TfrmMain::CreatePlanGroup(QWidget* client) {
    TMainControls& c = controls_;
    c.grpPlan = Place(new QGroupBox(" Plan ", client), "grpPlan", 8, 311, 533, 76);
    QGroupBox* group = c.grpPlan;
    SetHelpTopic(*group, HelpTopics::Planning);
    // The caps above, the mode and the smallest buy below, the radio buttons (as high as the fields
    // beside them) made first: a page scrolled to show a field's cursor then shows all of its row.

    QLabel* modeCaption = Caption(group, "Plan:", 10, 46, 36);
    c.rdoBuyOnly = Place(new TRadioButton("&Buy only", group), "rdoBuyOnly", 50, 46, 92, 22);
    c.rdoBuyOnly->setToolTip("Buy more of what you hold; never sell");
    c.rdoSellAllowed = Place(new TRadioButton("Sell &allowed", group), "rdoSellAllowed", 146, 46, 110, 22);
    c.rdoSellAllowed->setToolTip("The plan may sell what you hold");
    for (TRadioButton* button : {c.rdoBuyOnly, c.rdoSellAllowed}) {
        button->setAccessibleDescription(SpokenLabel(modeCaption->text()));
        SetHelpTopic(*button, HelpTopics::PlanMode);
    }
    c.rdoBuyOnly->setChecked(true); // chosen before any handler is connected

    c.spinSmallestBuy = PlanSpin(group, "spinSmallestBuy", {412, 46, 80, 22}, AmountRange, AmountFieldLength);
    c.spinSmallestBuy->SetStep(100);
    c.spinSmallestBuy->setToolTip("No buy of the plan is smaller than this; empty: any buy");
    LabelFor(*Caption(group, "S&mallest buy:", 290, 46, 120), *c.spinSmallestBuy);
    SetHelpTopic(*c.spinSmallestBuy, HelpTopics::PlanMode);

    c.spinMaxFundShare = PlanSpin(group, "spinMaxFundShare", {70, 20, 46, 22}, MaxFundShareRange, 3);
    c.spinMaxFundShare->SetStep(1);
    c.spinMaxFundShare->setToolTip("No fund gets more than this share of the total; empty: no cap");
    LabelFor(*Caption(group, "At m&ost", 10, 20, 58), *c.spinMaxFundShare);
    Caption(group, "% in one fund", 120, 20, 100);
    NameForScreenReader(*c.spinMaxFundShare, "At most this percent in one fund");
    SetHelpTopic(*c.spinMaxFundShare, HelpTopics::PlanCaps);

    c.editMaxAverageRisk = Place(new TEdit(group), "editMaxAverageRisk", 412, 20, 46, 22);
    c.editMaxAverageRisk->SetMaxLength(3);
    c.editMaxAverageRisk->SetTextRule(
        [](const QString& text) { return AverageRiskTenths(text.toStdString()).has_value(); });
    c.editMaxAverageRisk->SetKeyFilter(IsDecimalNumberKey);
    c.editMaxAverageRisk->setToolTip(
        "The funds' average risk score, weighted by amount, at most this (1.0 to "
        "7.0); empty: no cap");
    LabelFor(*Caption(group, "Average &risk at most", 290, 20, 120), *c.editMaxAverageRisk);
    SetHelpTopic(*c.editMaxAverageRisk, HelpTopics::PlanCaps);
}

void TfrmMain::ConnectPlanHandlers() {
    const TMainControls& c = controls_;
    for (TRadioButton* button : {c.rdoBuyOnly, c.rdoSellAllowed}) {
        connect(button, &TRadioButton::chosen, this, [this, button] { PlanModeClick(button); });
    }
    for (TSpinEdit* spin : {c.spinSmallestBuy, c.spinMaxFundShare}) {
        connect(spin, &TSpinEdit::changed, this, &TfrmMain::spinPlanChange);
        connect(spin, &TSpinEdit::clicked, spin, &QAbstractSpinBox::selectAll);
    }
    connect(c.editMaxAverageRisk, &TEdit::changed, this, &TfrmMain::editMaxAverageRiskChange);
    connect(c.editMaxAverageRisk, &TEdit::clicked, c.editMaxAverageRisk, &QLineEdit::selectAll);
}

void TfrmMain::ShowPlan() {
    const TMainControls& c = controls_;
    (portfolio_.PlanMode == TPlanMode::SellAllowed ? c.rdoSellAllowed : c.rdoBuyOnly)->setChecked(true);
    // Each field's notification takes the portfolio's own values, read before the first is set.
    const int smallestBuy = portfolio_.SmallestBuy;
    const int maxFundShare = portfolio_.MaxFundShare;
    const int maxAverageRisk = portfolio_.MaxAverageRisk;
    c.spinSmallestBuy->SetText(PlanText(smallestBuy));
    c.spinMaxFundShare->SetText(PlanText(maxFundShare));
    c.editMaxAverageRisk->SetText(ToQString(AverageRiskText(maxAverageRisk)));
}

void TfrmMain::PlanModeClick(TRadioButton* sender) {
    modified_ = true;
    portfolio_.PlanMode = sender == controls_.rdoSellAllowed ? TPlanMode::SellAllowed : TPlanMode::BuyOnly;
}

void TfrmMain::spinPlanChange() {
    modified_ = true;
    portfolio_.SmallestBuy = PlanValue(*controls_.spinSmallestBuy);
    portfolio_.MaxFundShare = PlanValue(*controls_.spinMaxFundShare);
}

void TfrmMain::editMaxAverageRiskChange() {
    modified_ = true;
    portfolio_.MaxAverageRisk = AverageRiskTenths(controls_.editMaxAverageRisk->text().toStdString()).value_or(0);
}

void TfrmMain::ShowHoldings() {
    const TMainControls& c = controls_;
    const bool held = portfolio_.Funds.AnyHeld();
    c.lstFunds->SetColumnShown(HeldColumn, held);
    c.hdrFunds->setSectionHidden(HeldColumn, !held);
    c.lstFunds->setColumnWidth(ReturnColumn, held ? ReturnColumnWidthBesideHeld : ReturnColumnWidth);
    c.hdrFunds->resizeSection(0, held ? FundNameTitleWidth - HeldColumnWidth + ReturnGivesUp : FundNameTitleWidth);
    c.hdrFunds->resizeSection(ReturnColumn, held ? ReturnTitleWidth - ReturnGivesUp : ReturnTitleWidth);
    const bool heldBefore = c.mskInvested->isReadOnly();
    c.mskInvested->setReadOnly(held);
    c.mskInvested->setToolTip(held ? "What the funds hold now, added up" : "The current portfolio value");
    if (held) {
        portfolio_.TakeInvestedFromHoldings();
        c.mskInvested->SetText(QString::number(portfolio_.Invested));
    } else if (heldBefore) {
        c.mskInvested->SetText("0"); // the holdings' sum once the last of them has gone
    }
}
