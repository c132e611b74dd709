// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls: where they stand, their hints, help topics and tab order.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "forms/AllocationTotal.h"
#include "forms/FundListColumns.h"
#include "forms/Main.h"
#include "logic/GoalView.h"
#include "platform/Edit.h"
#include "platform/FormStyle.h"
#include "platform/HeaderStrip.h"
#include "platform/HelpKey.h"
#include "platform/QtText.h"
#include "platform/RadioButton.h"
#include "platform/ScreenFit.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/HelpTopics.h"

namespace {

// The goal rows: a percentage field (22 high) every 28 pixels, a goal button (20 high) beside each.
constexpr int GoalRowTop = 40;
// The rows start at 40, 68, 96, 124 and 152. Fields use the first three, and a field 22 high
// leaves 6 pixels before the next.
constexpr int GoalRowPitch = 28;

// The default height is that of the money fields, so a caption placed at a field's top lines up
// with it.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width, int height = 21) {
    return NewCaption(parent, text, left, top, width, height);
}

bool IsWholeNumber(const QString& text) { return FieldInteger(text.toStdString()).has_value(); }

// The icon comes from the desktop's icon theme; where the theme has none of that name, the style's
// standard picture is used instead.
QPushButton* GlyphButton(QWidget* parent, const QString& text, const char* themeIcon, QStyle::StandardPixmap fallback) {
    auto* button = new QPushButton(QIcon::fromTheme(themeIcon, StandardIcon(fallback)), text, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

void TfrmMain::CreateControls() {
    // Set before any control is made, so that the children inherit it and size hints, such as the
    // menu bar's below, are measured with it.
    setFont(ProgramFont());
    // CustomizeWindowHint drops the default title bar, so each part wanted must be named; no
    // maximize button is, as the window has a fixed size. The call comes before the window is
    // shown, because changing the flags of a visible window hides it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    CreateMenus(); // first: the client area has the room the menu bar leaves
    QWidget* client =
        NewScrollingPage(*this, {ClientWidth, ClientHeight}, "Kestova! Mutual Funds", menuBar()->sizeHint().height());
    // The layout holds the window at its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize); // with a menu bar the window grows by its height
    CreateInvestmentGroup(client);
    CreateAllocationGroup(client);
    CreateFundsGroup(client);
    CreatePlanGroup(client);
    CreateButtons(client);
    // Last of the building steps, because it names controls from all the groups, and each must
    // exist by then.
    SetTabOrder();
    InstallHelpKey(*this, HelpTopics::Contents); // the Help and analyze buttons have no topic of their own
}

void TfrmMain::CreateInvestmentGroup(QWidget* client) {
    TMainControls& c = controls_;
    c.grpInvestment = Place(new QGroupBox(" Investment ", client), "grpInvestment", 8, 6, 262, 104);
    QGroupBox* group = c.grpInvestment;
    // Makes one money row: the caption runs from 10 to 180 and the field from 182 to 252, inside
    // the group's width of 262. Both amounts get the same length limit, text rule and help topic,
    // so a change here applies to both.
    auto moneyField = [&](const char* name, int top, const QString& caption, const QString& hint) {
        auto* field = Place(new TEdit(group), name, 182, top, 70, 21);
        field->SetMaxLength(AmountFieldLength);
        field->SetTextRule(IsWholeNumber);
        field->setToolTip(hint);
        SetHelpTopic(*field, HelpTopics::InvestmentAmounts);
        LabelFor(*Caption(group, caption, 10, top, 170), *field);
        return field;
    };
    c.mskInvested = moneyField("mskInvested", 24, "I have this much money invested:", "The current portfolio value");
    c.mskToInvest = moneyField("mskToInvest", 50,
                               "I plan to invest this much more:", "The amount you expect to add in the near future");
    QLabel* totalCaption = Caption(group, "Total Invested:", 10, 76, 170);
    c.lblTotalInvested = Place(new QLabel(group), "lblTotalInvested", 184, 76, 70, 21);
    // The total is a label and cannot take the focus, so its caption is attached as a spoken
    // description instead of through LabelFor.
    c.lblTotalInvested->setAccessibleDescription(SpokenLabel(totalCaption->text()));
}

void TfrmMain::CreateAllocationGroup(QWidget* client) {
    TMainControls& c = controls_;
    c.grpAllocation = Place(new QGroupBox(" Asset Allocation ", client), "grpAllocation", 8, 116, 262, 189);
    QGroupBox* group = c.grpAllocation;
    QLabel* goalCaption = Caption(group, "I want to invest my money according to this goal:", 10, 16, 246, 19);

    // Names, captions, presets and buttons are matched by index alone. A goal put in or moved must
    // take the same place here, in GoalButtonNames, in ::GoalPresets and in
    // TMainControls::GoalButtons.
    const std::array<const char*, 5> names = {"rdoGrowth", "rdoModerateGrowth", "rdoConservativeGrowth", "rdoIncome",
                                              "rdoCustom"};
    std::array<TRadioButton*, 5> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // This caption is also the key by which AssetButtonClick finds the preset, so it must not
        // be reworded here alone.
        const QString caption = ToQString(GoalButtonNames[i]);
        // In step with the percentage fields, each button level with the field beside it.
        buttons[i] =
            Place(new TRadioButton(caption, group), names[i], 14, GoalRowTop + 1 + GoalRowPitch * int(i), 132, 20);
        // The leading :: is needed: inside the class, plain GoalPresets means the member function,
        // which hides the global table.
        buttons[i]->setToolTip(ToQString(GoalButtonHint(::GoalPresets[i])));
        // One caption stands for all five buttons, so each carries it as a description beside its
        // own text.
        buttons[i]->setAccessibleDescription(SpokenLabel(goalCaption->text()));
        SetHelpTopic(*buttons[i], HelpTopics::AssetAllocation);
    }
    c.rdoGrowth = buttons[0];
    c.rdoModerateGrowth = buttons[1];
    c.rdoConservativeGrowth = buttons[2];
    c.rdoIncome = buttons[3];
    c.rdoCustom = buttons[4];
    c.rdoGrowth->setChecked(true); // chosen before any handler is connected

    // Makes one share field. Across a row the button takes 14 to 146, the field 150 to 196 and the
    // caption 201 to 257, within the group's 262. The range limits each field by itself; whether
    // the three add up to 100 is judged in ShowAllocationTotal.
    auto percentField = [&](const char* name, int top, const QString& caption) {
        auto* spin = Place(new TSpinEdit(group), name, 150, top, 46, 22);
        spin->SetRange(int(ShareRange.Lowest), int(ShareRange.Highest));
        spin->SetStep(1);
        spin->SetMaxLength(GoalShareFieldLength);
        SetHelpTopic(*spin, HelpTopics::AssetAllocation);
        LabelFor(*Caption(group, caption, 201, top, 56, 22), *spin);
        return spin;
    };
    c.spinStocks = percentField("spinStocks", GoalRowTop, "% Stocks");
    c.spinBonds = percentField("spinBonds", GoalRowTop + GoalRowPitch, "% Bonds");
    c.spinCash = percentField("spinCash", GoalRowTop + 2 * GoalRowPitch, "% Cash");

    // Three fields of three digits each, before leaving a field brings them into the range.
    allocationTotal_ = std::make_unique<TAllocationTotal>(group, TAllocationTotalPlaces{178, 201, 129, "2997%"});
    // These three point to the widgets that allocationTotal_ made. The total is changed through
    // allocationTotal_->Show, which takes the text and the error state together.
    c.lblTotalPercent = allocationTotal_->Value;
    c.imgAlert1 = allocationTotal_->Alert1;
    c.imgAlert2 = allocationTotal_->Alert2;
    c.lblTotalPercent->setToolTip("This value must equal 100%");
}

void TfrmMain::CreateFundsGroup(QWidget* client) {
    TMainControls& c = controls_;
    c.grpFunds = Place(new QGroupBox(" Selected Funds ", client), "grpFunds", 278, 6, 263, 263);
    QGroupBox* group = c.grpFunds;
    QLabel* listCaption = Caption(group, "These are the funds I want to invest in:", 18, 16, 230, 19);

    // The strip ends at 38 + 20 = 58, where the list begins, with the same left edge and width.
    // Its sections stand in the order of the list's columns, so HeldColumn means the same column
    // in both.
    c.hdrFunds = Place(new THeaderStrip(group), "hdrFunds", 18, 38, 226, 20);
    c.hdrFunds->AddSection("Fund Name", FundNameTitleWidth);
    c.hdrFunds->AddSection("Return", ReturnTitleWidth, Qt::AlignCenter);
    c.hdrFunds->AddSection("Held", HeldColumnWidth,
                           Qt::AlignCenter); // shown while a fund holds something (ShowHoldings)
    c.hdrFunds->setSectionHidden(HeldColumn, true);

    c.lstFunds = Place(new TSortedList(group), "lstFunds", 18, 58, 226, 158);
    // The tick in a row is the fund's Selected, which lstFundsChange keeps in step.
    c.lstFunds->SetCheckBoxes(true);
    c.lstFunds->AddColumn(125, Qt::AlignLeft | Qt::AlignVCenter);
    c.lstFunds->AddColumn(ReturnColumnWidth, Qt::AlignRight | Qt::AlignVCenter, "Return");
    c.lstFunds->AddColumn(HeldColumnWidth, Qt::AlignRight | Qt::AlignVCenter, "Held");
    // Strip and list hide the column separately. Both must change together, or the titles no
    // longer stand above their columns.
    c.lstFunds->SetColumnShown(HeldColumn, false);
    c.lstFunds->setToolTip("Double-click to edit fund");
    c.lstFunds->setAccessibleName(SpokenLabel(listCaption->text()));
    // With this policy the list emits customContextMenuRequested, on which ConnectHandlers opens
    // popFunds; with the default policy the signal would not come.
    c.lstFunds->setContextMenuPolicy(Qt::CustomContextMenu);
    c.lstFunds->setFocusPolicy(Qt::StrongFocus); // the keyboard's way to tick, edit and delete funds
    SetHelpTopic(*c.lstFunds, HelpTopics::SelectedFunds);

    // The letter after & works with Alt in the whole window: D, E and L here, H and K in
    // CreateButtons, F and P in the menu bar. A new caption needs a letter of its own, since a
    // shared one only moves the focus between its owners.
    c.btnAdd = Place(GlyphButton(group, "A&dd", "list-add", QStyle::SP_FileIcon), "btnAdd", 18, 224, 72, 27);
    c.btnAdd->setToolTip("Add a new fund");
    c.btnEdit = Place(GlyphButton(group, "&Edit", "document-edit", QStyle::SP_FileDialogDetailedView), "btnEdit", 95,
                      224, 72, 27);
    c.btnEdit->setToolTip("Edit the selected fund");
    // The three buttons span 18 to 90, 95 to 167 and 172 to 244, which ends flush with the list's
    // right edge at 18 + 226.
    c.btnDelete =
        Place(GlyphButton(group, "De&lete", "edit-delete", QStyle::SP_TrashIcon), "btnDelete", 172, 224, 72, 27);
    c.btnDelete->setToolTip("Delete the selected fund");
    for (QPushButton* button : {c.btnAdd, c.btnEdit, c.btnDelete}) {
        SetHelpTopic(*button, HelpTopics::SelectedFunds);
    }

    // The menu belongs to the window and opens only at the list's request. Its items run the same
    // handlers as the three buttons.
    c.popFunds = new QMenu(this);
    c.popFunds->setObjectName("popFunds");
    c.popAdd = c.popFunds->addAction("A&dd...");
    c.popEdit = c.popFunds->addAction("&Edit...");
    c.popDelete = c.popFunds->addAction("De&lete");
}

void TfrmMain::CreateButtons(QWidget* client) {
    TMainControls& c = controls_;
    c.bitHelp =
        Place(GlyphButton(client, "&Help", "help-contents", QStyle::SP_DialogHelpButton), "bitHelp", 278, 276, 110, 29);
    c.bitHelp->setToolTip("Learn how to use the program");
    // Spans 398 to 541, ending level with the right edge of the funds group at 278 + 263.
    c.btnAnalyze = Place(GlyphButton(client, "&Kestova!", "media-playback-start", QStyle::SP_MediaPlay), "btnAnalyze",
                         398, 276, 143, 29);
    // A copy of the button's own font is changed and set again, so that family and size stay as
    // they are and only the weight differs.
    QFont bold = c.btnAnalyze->font();
    bold.setBold(true);
    c.btnAnalyze->setFont(bold);
    c.btnAnalyze->setToolTip("Meet your allocation goal and maximize return!");
}

void TfrmMain::CreateMenus() {
    TMainControls& c = controls_;
    // Makes one menu entry. Without a shortcut argument the key sequence is empty, and the action
    // then has no key.
    auto item = [](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        return action;
    };
    c.File1 = menuBar()->addMenu("&File");
    c.File1->setObjectName("File1");
    c.mnuFileNew = item(c.File1, "mnuFileNew", "&New...", Qt::CTRL | Qt::Key_N);
    c.Open1 = item(c.File1, "Open1", "&Open...", Qt::CTRL | Qt::Key_O);
    c.Save1 = item(c.File1, "Save1", "&Save", Qt::CTRL | Qt::Key_S);
    c.SaveAs1 = item(c.File1, "SaveAs1", "Sa&ve As...");
    c.File1->addSeparator();
    c.ImportFunds1 = item(c.File1, "ImportFunds1", "&Import Funds...");
    c.ExportFunds1 = item(c.File1, "ExportFunds1", "&Export Funds...");
    c.ImportHoldings1 = item(c.File1, "ImportHoldings1", "Import &Holdings...");
    // Kept in controls_, unlike the other separators, because it is shown and hidden with the
    // recent files; otherwise two separators would have nothing between them.
    c.MRUSeparator = c.File1->addSeparator();
    c.MRUSeparator->setObjectName("MRUSeparator");
    c.MRUSeparator->setVisible(false);
    const std::array<const char*, 3> recentNames = {"MRU1", "MRU2", "MRU3"};
    for (std::size_t i = 0; i < c.MRU.size(); ++i) {
        // Made without text and hidden, to be used once there are recent files. The names count
        // from 1 but the positions from 0, so MRU1 is MRU[0].
        c.MRU[i] = item(c.File1, recentNames[i], {});
        c.MRU[i]->setVisible(false);
    }
    c.File1->addSeparator();
    c.Exit1 = item(c.File1, "Exit1", "E&xit", Qt::CTRL | Qt::Key_F4);

    c.Help1 = menuBar()->addMenu("Hel&p"); // Alt+H is the Help button's
    c.Help1->setObjectName("Help1");
    // F1 itself opens the topic of the control with the focus (InstallHelpKey); the menu names the key.
    c.mnuHelpContents = item(c.Help1, "mnuHelpContents", "&Contents\tF1");
    c.MutualFundConcepts1 = item(c.Help1, "MutualFundConcepts1", "&Mutual Fund Concepts");
    c.UsingtheSoftware1 = item(c.Help1, "UsingtheSoftware1", "Using the &Software");
    c.MiscellaneousInfo1 = item(c.Help1, "MiscellaneousInfo1", "Miscellaneous Information");
    c.Help1->addSeparator();
    c.mnuHelpAbout = item(c.Help1, "mnuHelpAbout", "A&bout...");
}

// The plan group in reading order: the caps' row above the plan's mode and smallest buy.
void TfrmMain::SetTabOrder() {
    const TMainControls& c = controls_;
    // The array's size must equal the number of controls listed. A larger one would compile and
    // end in null pointers, which the loop would pass to setTabOrder.
    const std::array<QWidget*, 21> order = {
        c.mskInvested,        c.mskToInvest, c.rdoGrowth,      c.rdoModerateGrowth, c.rdoConservativeGrowth,
        c.rdoIncome,          c.rdoCustom,   c.spinStocks,     c.spinBonds,         c.spinCash,
        c.lstFunds,           c.btnAdd,      c.btnEdit,        c.btnDelete,         c.spinMaxFundShare,
        c.editMaxAverageRisk, c.rdoBuyOnly,  c.rdoSellAllowed, c.spinSmallestBuy,   c.bitHelp,
        c.btnAnalyze};
    // Each call puts a control right behind the one before it, so the pairs must run from front to
    // back: 0 and 1, then 1 and 2, up to 19 and 20.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}
