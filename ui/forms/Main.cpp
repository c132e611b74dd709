// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start, display routines and editing handlers.
#include "forms/Main.h"
#include "platform/QtText.h"

#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "forms/AboutDlg.h"
#include "forms/AllocationTotal.h"
#include "forms/FundEditor.h"
#include "forms/HelpViewer.h"
#include "forms/TableFileDialogs.h"
#include "logic/GoalView.h"
#include "logic/MainTexts.h"
#include "platform/Edit.h"
#include "platform/FileDrag.h"
#include "platform/FormStyle.h"
#include "platform/HeaderStrip.h"
#include "platform/HelpRequest.h"
#include "platform/RadioButton.h"
#include "platform/SettingsKey.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"

namespace {

// Sets a flag for the life of the object and gives back its earlier value after.
class TFlagGuard {
public:
    // Nested guards on one flag unwind correctly: the outer one keeps before_ = false, the inner
    // one before_ = true, so the inner destructor writes true and only the outer one brings back
    // false.
    explicit TFlagGuard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~TFlagGuard() { flag_ = before_; }
    // A copy would write the old value back a second time, at the end of its own life, so copying
    // is ruled out.
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace

// documents_ is built from portfolio_, messages_ and *documentView_. Members are built in the
// order of their declaration, not of this list, so the header has to keep those three ahead of
// documents_.
TfrmMain::TfrmMain(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      documentView_(NewDocumentView()),
      documents_(std::make_unique<TDocumentCommands>(portfolio_, messages_, *documentView_)) {
    // The order counts: CreateControls sets first values while no handler is connected,
    // ConnectHandlers needs the controls to exist, and FormCreate shows the start portfolio
    // through both.
    CreateControls();
    ConnectHandlers();
    FormCreate(arguments);
}

TfrmMain::~TfrmMain() {
    // Runs while every control and member still exists. takeCentralWidget then hands the page over
    // to this destructor; left to ~QMainWindow, it would be deleted only after the members,
    // portfolio_ among them, are gone.
    FormDestroy();
    // The controls go first, while the portfolio still exists; their last notifications find
    // Closing set.
    delete takeCentralWidget();
}

// AllocationError is left as showing the start portfolio set it: with a Custom goal whose total
// is not 100 the alert pictures show, and the analyze command refuses until the goal is mended.
void TfrmMain::FormCreate(const QStringList& arguments) {
    closing_ = false;
    modified_ = false;
    ForgetTableFolder();
    fileDrag_ = new TFileDrag(this);
    fileDrag_->SetOnDrop([this](TFileDrag& sender) { fileDragDrop(sender.NameWithPath()); });
    // applicationDirPath ends without a slash, so one is added. Set before the help file is looked
    // for with it and before portfolio_.Clear below.
    ProgramDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    InstallHelpViewer(LocateHelpFile(ToQString(ProgramDir)));
    {
        // The block ends the key's life as soon as the settings are loaded; FormDestroy makes one
        // of its own to store them.
        TSettingsKey settings(SettingsKeyPath);
        documents_->LoadSettings(settings);
    }
    std::vector<std::string> commandLine;
    for (const QString& argument : arguments) {
        commandLine.push_back(argument.toStdString());
    }
    // Comes after the stored settings and before OpenStartFile, so that a file named on the
    // command line is opened instead of the last one.
    documents_->TakeCommandLine(commandLine);
    // ShowGoal keeps customGoal_ as a pointer to an entry of this list and finds the others by
    // name, so the list must be complete before a portfolio is shown and not be replaced
    // afterwards.
    goalPresets_ = CreateGoalPresets();
    portfolio_.Clear(); // its file name lies in ProgramDir, known only now
    documents_->OpenStartFile();
    PlaceUnderHeader(*controls_.hdrFunds, *controls_.lstFunds);
    fileDrag_->SetEnableDrop(true); // files dropped from now on are opened
}

// The last file is remembered whether or not the portfolio was saved.
void TfrmMain::FormDestroy() {
    // From here on lstFundsChange returns at once, so rows that go away with the list cannot
    // change the funds' Selected.
    closing_ = true;
    TSettingsKey settings(SettingsKeyPath);
    documents_->StoreSettings(settings);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show event also comes when the window is shown again later; centring only the first time
    // leaves it where the user has moved it.
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(*this);
    }
}

void TfrmMain::ConnectHandlers() {
    const TMainControls& c = controls_;
    for (TEdit* money : {c.mskInvested, c.mskToInvest}) {
        money->SetKeyFilter([this](const QString& key) { return mskEditKeyPress(key); });
        connect(money, &TEdit::changed, this, &TfrmMain::mskEditChange);
    }
    for (TRadioButton* button : c.GoalButtons()) {
        // button is captured by value, so each connection keeps its own button after the loop
        // variable is gone.
        connect(button, &TRadioButton::chosen, this, [this, button] { AssetButtonClick(button); });
    }
    for (TSpinEdit* spin : {c.spinStocks, c.spinBonds, c.spinCash}) {
        spin->SetKeyFilter([this, spin](const QString& key) { return spinAssetsKeyPress(spin, key); });
        connect(spin, &TSpinEdit::clicked, this, [this, spin] { spinAssetsClick(spin); });
        connect(spin, &TSpinEdit::changed, this, &TfrmMain::spinAssetsChange);
        connect(spin, &TSpinEdit::keyReleased, this, &TfrmMain::spinAssetsKeyUp);
    }
    connect(c.lstFunds, &TSortedList::rowStateChanged, this, &TfrmMain::lstFundsChange);
    connect(c.lstFunds, &TSortedList::dblClick, this, &TfrmMain::lstFundsDblClick);
    connect(c.lstFunds, &TSortedList::enterPressed, this, &TfrmMain::btnEditClick);
    connect(c.lstFunds, &TSortedList::deletePressed, this, &TfrmMain::btnDeleteClick);
    // A scrolling widget reports the position in its viewport's coordinates, so the viewport, not
    // the list, maps it to the screen.
    connect(c.lstFunds, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { controls_.popFunds->popup(controls_.lstFunds->viewport()->mapToGlobal(at)); });
    connect(c.btnAdd, &QPushButton::clicked, this, &TfrmMain::btnAddClick);
    connect(c.popAdd, &QAction::triggered, this, &TfrmMain::btnAddClick);
    connect(c.btnEdit, &QPushButton::clicked, this, &TfrmMain::btnEditClick);
    connect(c.popEdit, &QAction::triggered, this, &TfrmMain::btnEditClick);
    connect(c.btnDelete, &QPushButton::clicked, this, &TfrmMain::btnDeleteClick);
    connect(c.popDelete, &QAction::triggered, this, &TfrmMain::btnDeleteClick);
    connect(c.bitHelp, &QPushButton::clicked, this, &TfrmMain::bitHelpClick);
    connect(c.mnuHelpContents, &QAction::triggered, this, &TfrmMain::bitHelpClick);
    const std::array<std::pair<QAction*, int>, 3> topics = {
        {{c.MutualFundConcepts1, HelpTopics::MutualFundConcepts},
         {c.UsingtheSoftware1, HelpTopics::UsingTheSoftware},
         {c.MiscellaneousInfo1, HelpTopics::MiscellaneousInformation}}};
    for (const auto& [item, topic] : topics) {
        // topic is a structured binding, which a lambda may not capture by its plain name in
        // C++17; topic = topic makes an ordinary copy.
        connect(item, &QAction::triggered, this, [this, topic = topic] { HelpRequest::Show(this, topic); });
    }
    connect(c.mnuHelpAbout, &QAction::triggered, this, &TfrmMain::mnuHelpAboutClick);
    connect(c.File1, &QMenu::aboutToShow, this, &TfrmMain::File1Click);
    connect(c.mnuFileNew, &QAction::triggered, this, &TfrmMain::mnuFileNewClick);
    connect(c.Open1, &QAction::triggered, this, &TfrmMain::Open1Click);
    connect(c.Save1, &QAction::triggered, this, &TfrmMain::Save1Click);
    connect(c.SaveAs1, &QAction::triggered, this, &TfrmMain::SaveAs1Click);
    connect(c.ImportFunds1, &QAction::triggered, this, &TfrmMain::ImportFunds1Click);
    connect(c.ExportFunds1, &QAction::triggered, this, &TfrmMain::ExportFunds1Click);
    connect(c.ImportHoldings1, &QAction::triggered, this, &TfrmMain::ImportHoldings1Click);
    for (int i = 0; i < int(c.MRU.size()); ++i) {
        // i is copied into the handler: the first recent file calls MRUClick(0), the third
        // MRUClick(2).
        connect(c.MRU[std::size_t(i)], &QAction::triggered, this, [this, i] { MRUClick(i); });
    }
    connect(c.Exit1, &QAction::triggered, this, &TfrmMain::Exit1Click);
    connect(c.btnAnalyze, &QPushButton::clicked, this, &TfrmMain::btnAnalyzeClick);
    ConnectPlanHandlers();
}

void TfrmMain::UpdateCaption(const std::string& path) { setWindowTitle(ToQString(MainCaption(path))); }

// Showing a portfolio can itself set modified_, through the money fields' notifications and
// AssetButtonClick. A caller that has just loaded a file must therefore clear the flag after this
// call, not before. FillFundList comes last because its ShowHoldings may replace the invested
// amount written here by the sum of the holdings.
void TfrmMain::ShowPortfolio() {
    UpdateCaption(portfolio_.FileName);
    controls_.mskInvested->SetText(QString::number(portfolio_.Invested));
    controls_.mskToInvest->SetText(QString::number(portfolio_.ToInvest));
    ShowInvestedTotal();
    ShowGoal();
    ShowPlan();
    FillFundList();
}

// ---- Money fields

bool TfrmMain::mskEditKeyPress(const QString& key) { return IsWholeNumberKey(key); }

void TfrmMain::mskEditChange() {
    // Only the flag and the total follow the typing; portfolio_.Invested and ToInvest take the
    // typed amounts in CollectPortfolio.
    modified_ = true;
    ShowInvestedTotal();
}

void TfrmMain::ShowInvestedTotal() {
    // Both amounts are widened before they are added: 1,500,000,000 twice fits std::int32_t
    // singly, but the sum of 3,000,000,000 is above its limit of 2,147,483,647.
    const std::int64_t total = std::int64_t(FieldNumber(controls_.mskInvested->text())) +
                               std::int64_t(FieldNumber(controls_.mskToInvest->text()));
    const std::string separator = ThousandsSeparator();
    controls_.lblTotalInvested->setText(ToQString(InvestedTotalText(total, separator)));
}

// ---- Goal buttons and percentage fields

void TfrmMain::AssetButtonClick(TRadioButton* sender) {
    modified_ = true;
    // The button's caption is the key, so the presets must carry exactly the names in
    // GoalButtonNames. For Custom this finds the entry customGoal_ points to, which is how
    // choosing Custom brings back the user's own split.
    const TAssetInfo* entry = goalPresets_.FindByName(sender->text().toStdString());
    if (entry == nullptr) {
        messages_.Show(TMsgKind::Error, "The asset allocation " + sender->text().toStdString() + " is unavailable.",
                       TMsgButtons::OK, NoHelpTopic);
        return;
    }
    // Choosing the button may run this handler once more, nested; the flag survives it.
    TFlagGuard applying(applyingPreset_);
    sender->setChecked(true);
    // Each SetText runs spinAssetsChange at once, while the other fields still show the earlier
    // goal. Without applyingPreset_, UpdateCustomGoal would store that mixture as the Custom split
    // and choose Custom instead of the button clicked.
    controls_.spinStocks->SetText(QString::number(WholeShare(entry->Stocks)));
    controls_.spinBonds->SetText(QString::number(WholeShare(entry->Bonds)));
    controls_.spinCash->SetText(QString::number(WholeShare(entry->Cash)));
    ShowAllocationTotal(*entry);
}

bool TfrmMain::spinAssetsKeyPress(TSpinEdit* sender, const QString& key) {
    // A key that is turned down leaves modified_ as it was; an accepted one sets it here, before
    // the text changes.
    if (!IsWholeNumberKey(key)) {
        return false;
    }
    modified_ = true;
    sender->Edit()->ZeroSelection();
    return true;
}

// With the whole text selected, the next digit typed replaces the old share instead of being added
// to it.
void TfrmMain::spinAssetsClick(TSpinEdit* sender) { sender->selectAll(); }

void TfrmMain::spinAssetsChange() {
    modified_ = true;
    UpdateCustomGoal();
}

void TfrmMain::spinAssetsKeyUp(int key) {
    // The release of the Tab that moved the focus arrives at the field that received it.
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        // Without the test for Tab, moving through the fields with Income chosen would switch the
        // goal to Custom although nothing was typed.
        UpdateCustomGoal();
    }
}

void TfrmMain::UpdateCustomGoal() {
    // customGoal_ is null until ShowGoal has run, and while a preset is being applied the fields
    // are an output, not the user's input.
    if (customGoal_ == nullptr || applyingPreset_) {
        return;
    }
    // The entry is written before rdoCustom is chosen, because AssetButtonClick fills the fields
    // from it. If the user types 70 stocks under Growth, 70 goes into Custom first and is then
    // written back to the field; the other way round, the old Custom split would overwrite the 70.
    customGoal_->Stocks = Extended(FieldNumber(controls_.spinStocks->Text()));
    customGoal_->Bonds = Extended(FieldNumber(controls_.spinBonds->Text()));
    customGoal_->Cash = Extended(FieldNumber(controls_.spinCash->Text()));
    controls_.rdoCustom->setChecked(true); // when it was not chosen, runs AssetButtonClick for it
    // Needed when Custom was chosen already: then setChecked changes nothing and no
    // AssetButtonClick has updated the total.
    ShowAllocationTotal(*customGoal_);
}

void TfrmMain::ShowAllocationTotal(const TAssetInfo& goal) {
    const bool error = AllocationTotalIsError(goal);
    allocationTotal_->Show(ToQString(AllocationTotalText(goal)), error);
    // btnAnalyzeClick passes this flag to AnalyzePortfolio, so the command judges the same total
    // that the window shows.
    allocationError_ = error;
}

void TfrmMain::ShowGoal() {
    // The rule the command line follows too: the stored shares become Custom, the name picks the button.
    const TGoalView view = GoalViewAfterShowing(portfolio_.Goal, goalPresets_);
    // Set before the loop, because a button handled there may lead back to UpdateCustomGoal, which
    // needs the pointer.
    customGoal_ = goalPresets_.FindByName(CustomGoalName);
    const auto buttons = controls_.GoalButtons();
    for (std::size_t i = 0; i < GoalButtonNames.size(); ++i) {
        if (GoalButtonNames[i] == view.ButtonName) {
            // The handler is called directly: setChecked on a button that is already chosen raises
            // nothing, and the fields would keep the shares of the portfolio shown before.
            AssetButtonClick(buttons[i]);
        }
    }
}

// ---- Fund list

void TfrmMain::FillFundList() {
    std::vector<TListRowTexts> rows;
    rows.reserve(std::size_t(portfolio_.Funds.Count()));
    const std::string separator = ThousandsSeparator();
    for (int i = 0; i < portfolio_.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio_.Funds.Items(i);
        // A row knows its fund only by the name in its caption; the handlers below find the fund
        // with FindByName. The two texts follow the order of the columns after the name, Return
        // and then Held.
        rows.push_back({ToQString(fund.Name.str()),
                        {ToQString(FundReturnText(fund.Return)), ToQString(FundHeldText(fund.Held, separator))},
                        fund.Selected});
    }
    controls_.lstFunds->Fill(std::move(rows));
    // Runs after the rows are in place, on each refill, because an added, edited or deleted fund
    // may change what is held.
    ShowHoldings();
}

void TfrmMain::lstFundsChange(TListRow* row) {
    if (closing_ || row == nullptr) {
        return;
    }
    const std::string caption = row->Caption().toStdString();
    if (caption.empty()) {
        return;
    }
    // Null when no fund has this name, which both tests below allow for. The refusal applies only
    // while Selected is still false, so a fund that is already selected is not unticked here.
    TFundInfo* fund = portfolio_.Funds.FindByName(caption);
    // A fund whose split is unknown (one that came in with a broker's holdings) cannot take part
    // in an analysis until the fund editor has given it one.
    if (fund != nullptr && row->Checked() && !fund->Selected && !IsHundredPercent(fund->Allocation.Total())) {
        // Unticking runs this handler again, nested. By then Checked() and Selected are both
        // false, so that run neither warns nor writes, and the recursion ends there.
        row->SetChecked(false);
        messages_.Show(
            TMsgKind::Warning,
            "The split of " + caption + " does not add up to 100%.\rSet it with Edit before you tick the fund.",
            TMsgButtons::OKHelp, HelpTopics::SelectedFunds);
        return;
    }
    // The comparison lets a notification that did not alter the tick pass without touching the
    // fund.
    if (fund != nullptr && fund->Selected != row->Checked()) {
        fund->Selected = row->Checked();
    }
}

void TfrmMain::FocusInvested() {
    controls_.mskInvested->setFocus();
    controls_.mskInvested->selectAll();
}

void TfrmMain::FocusFundRow(TListRow* row) {
    controls_.lstFunds->setFocus();
    controls_.lstFunds->SetFocusedAndSelected(row);
    controls_.lstFunds->viewport()->update();
}

void TfrmMain::btnAddClick() {
    // Taken before the editor opens: after Cancel the focus goes back to this row. After OK the
    // list has been refilled, so the row is fetched anew.
    TListRow* row = controls_.lstFunds->SelectedRow();
    std::string name;
    if (ShowFundEditor(this, name, portfolio_.Funds, TFundEditorMode::Add) == drOK) {
        modified_ = true;
        FillFundList();
        row = controls_.lstFunds->LastRow();
    }
    if (row != nullptr) {
        FocusFundRow(row);
    }
}

void TfrmMain::btnEditClick() {
    const TListRow* focused = controls_.lstFunds->FocusedRow();
    if (focused == nullptr) {
        return;
    }
    std::string name = focused->Caption().toStdString();
    if (ShowFundEditor(this, name, portfolio_.Funds, TFundEditorMode::Edit) != drOK) {
        return;
    }
    modified_ = true;
    FillFundList();
    // Looked up again by name, because focused was fetched before the refill.
    if (TListRow* row = controls_.lstFunds->FindRow(ToQString(name))) {
        FocusFundRow(row);
    }
}

void TfrmMain::btnDeleteClick() {
    TSortedList* list = controls_.lstFunds;
    if (TListRow* row = list->FocusedRow()) {
        modified_ = true;
        // The caption is copied before DeleteRow, since it is needed afterwards to find the fund.
        const std::string caption = row->Caption().toStdString();
        list->DeleteRow(row);
        const TFundInfo* fund = portfolio_.Funds.FindByName(caption);
        // Taken while the fund is still in the portfolio; after the deletion it serves to choose
        // the row that gets the focus.
        const int index = portfolio_.Funds.IndexOf(fund);
        if (fund != nullptr) {
            portfolio_.Funds.Delete(index);
        }
        FillFundList();
        // RowCount is read after the refill and so counts the rows that are left. A negative
        // result means there is no row to go to, and the list gets the focus alone.
        const int next = RowAfterDelete(index, list->RowCount());
        // The focus stays in the list, on the next row: on the Delete button, the next Space
        // would delete another fund.
        FocusFundRow(next >= 0 ? list->Row(next) : nullptr);
    }
}

void TfrmMain::lstFundsDblClick() {
    // The selected row only decides between editing and adding; btnEditClick then works on the
    // focused row.
    if (controls_.lstFunds->SelectedRow() != nullptr) {
        btnEditClick();
    } else {
        btnAddClick();
    }
}

void TfrmMain::bitHelpClick() { HelpRequest::Show(this, HelpTopics::Contents); }

void TfrmMain::mnuHelpAboutClick() { ShowAbout(this); }
