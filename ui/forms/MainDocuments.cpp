// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's File menu, its close query and dropped files: the menu items and the open and
// save dialogs handed to the window-free document commands, and what only the window can do for
// them; the fund list from and to a spreadsheet's table.
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>

#include <sstream>

#include "formats/FundsCsv.h"
#include "formats/FundsImport.h"
#include "forms/Main.h"
#include "forms/TableFileDialogs.h"
#include "logic/LetterCase.h"
#include "logic/TableExport.h"
#include "platform/Edit.h"
#include "platform/FileDialog.h"
#include "platform/QtText.h"
#include "platform/RadioButton.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"

namespace {

const QString PortfolioFilter = "Kestova! Mutual Funds File (*.prt)";
const QString PortfolioSuffix = "prt";

// A path as a menu item's caption: an "&" in it stands for itself, not for an access key.
QString MenuCaption(const std::string& text) { return ToQString(text).replace('&', "&&"); }

// A dropped file that is a spreadsheet's table, not a portfolio file.
bool IsTablePath(const std::string& path) {
    return path.size() >= TableSuffix.size() && LowerCase(path.substr(path.size() - TableSuffix.size())) == TableSuffix;
}

class TMainDocumentView : public IDocumentView {
public:
    explicit TMainDocumentView(TfrmMain& window) : window_(window) {}

    bool Modified() const override { return window_.Modified(); }
    void SetModified(bool modified) override { window_.SetModified(modified); }

    TSaveInputs SaveInputs() const override {
        const TMainControls& c = window_.Controls();
        TSaveInputs inputs{c.mskInvested->text().toStdString(), c.mskToInvest->text().toStdString(), std::nullopt,
                           window_.CustomGoal()};
        for (const TRadioButton* button : c.GoalButtons()) {
            if (button->isChecked()) {
                inputs.GoalName = button->text().toStdString();
                break;
            }
        }
        return inputs;
    }

    void ShowPortfolio() override { window_.ShowPortfolio(); }
    void UpdateCaption(const std::string& path) override { window_.UpdateCaption(path); }
    void FocusInvested() override { window_.FocusInvested(); }

    void ComeForward() override {
        window_.showNormal();
        window_.raise();
        window_.activateWindow();
        window_.FocusInvested();
    }

    std::optional<std::string> ChooseSavePath(const std::string& startPath) override {
        const std::optional<QString> path = TFileDialog::Save(&window_, PortfolioFilter, ToQString(startPath));
        return path ? std::optional(path->toStdString()) : std::nullopt;
    }

    std::string DocumentsFolder() const override { return TFileDialog::DocumentsFolder().toStdString(); }

private:
    TfrmMain& window_;
};

} // namespace

std::unique_ptr<IDocumentView> TfrmMain::NewDocumentView() { return std::make_unique<TMainDocumentView>(*this); }

void TfrmMain::File1Click() {
    const TRecentMenu menu = documents_->RecentMenu();
    for (std::size_t i = 0; i < controls_.MRU.size(); ++i) {
        const std::optional<std::string>& caption = menu.Captions[i];
        if (caption) {
            // Numbered as access keys: Alt+F, 1 opens the newest.
            controls_.MRU[i]->setText(QString("&%1 ").arg(i + 1) + MenuCaption(*caption));
        }
        controls_.MRU[i]->setVisible(caption.has_value());
    }
    controls_.MRUSeparator->setVisible(menu.SeparatorVisible);
}

void TfrmMain::mnuFileNewClick() { documents_->New(); }

void TfrmMain::Open1Click() {
    const QString folder = QFileInfo(ToQString(CurrentFile)).absolutePath(); // where the current file lies
    if (const std::optional<QString> path = TFileDialog::Open(this, PortfolioFilter, PortfolioSuffix, folder)) {
        documents_->OpenPortfolio(path->toStdString());
    }
}

void TfrmMain::Save1Click() { documents_->Save(); }

void TfrmMain::SaveAs1Click() { documents_->SaveAs(); }

void TfrmMain::MRUClick(int position) { documents_->OpenRecent(position); }

void TfrmMain::Exit1Click() { close(); }

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (documents_->CloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

// A drop that reaches the window while one of its dialogs is open is left alone: the fund editor
// changes the portfolio's fund list in place, and opening another file under it would pull the
// list away from it.
void TfrmMain::fileDragDrop(const QStringList& namesWithPath) {
    if (QApplication::activeModalWidget() != nullptr) {
        return;
    }
    std::vector<std::string> paths;
    for (const QString& path : namesWithPath) {
        paths.push_back(path.toStdString());
    }
    if (!paths.empty() && IsTablePath(paths.back())) {
        ImportFundsFrom(paths.back());
        documentView_->ComeForward();
        return;
    }
    documents_->OpenDropped(paths);
}

void TfrmMain::ImportFunds1Click() {
    if (const std::optional<std::string> path = ChooseTableToImport(this, CurrentFile)) {
        ImportFundsFrom(*path);
    }
}

void TfrmMain::ImportFundsFrom(const std::string& path) {
    if (const std::optional<std::string> problem = ImportFundsTable(path, portfolio_.Funds)) {
        messages_.Show(TMsgKind::Error, *problem + ".\rNo fund was added.", TMsgButtons::OKHelp,
                       HelpTopics::SpreadsheetTables);
        return;
    }
    modified_ = true;
    FillFundList();
}

void TfrmMain::ExportFunds1Click() {
    std::ostringstream table;
    WriteFundsCsv(table, portfolio_.Funds);
    ExportTable(this, messages_, "Export Funds", SuggestedTablePath(CurrentFile, "funds"), table.str());
}
