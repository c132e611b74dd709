// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's analyze command: the inputs collected from the controls into Portfolio, then
// the window-free command (checks, optimizer, outcome messages) with this window's focus moves and
// the results window.
#include <string>
#include <utility>

#include <QPushButton>

#include "forms/DisplayResults.h"
#include "forms/Main.h"
#include "logic/AnalyzeCommand.h"
#include "logic/GoalView.h"
#include "platform/Edit.h"
#include "platform/QtText.h"
#include "platform/RadioButton.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"
#include "portfolio/GlobalInfo.h"

namespace {

class TMainAnalyzeView : public IAnalyzeView {
public:
    explicit TMainAnalyzeView(TfrmMain& window) : window_(window) {}

    void FocusInvestedField() override { window_.FocusInvested(); }
    void FocusFundList() override { window_.Controls().lstFunds->setFocus(); }
    void ShowResults(const TPortfolioOptimizer& optimizer) override { ::ShowResults(&window_, optimizer); }

private:
    TfrmMain& window_;
};

} // namespace

void TfrmMain::CollectPortfolio() {
    const TMainControls& c = controls_;
    const std::array<TRadioButton*, 5> buttons = c.GoalButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            portfolio_.Goal.Name = GoalButtonNames[i];
            break;
        }
    }
    portfolio_.Goal.Stocks = Extended(FieldNumber(c.spinStocks->Text()));
    portfolio_.Goal.Bonds = Extended(FieldNumber(c.spinBonds->Text()));
    portfolio_.Goal.Cash = Extended(FieldNumber(c.spinCash->Text()));
    portfolio_.FileName = CurrentFile;
    portfolio_.Invested = FieldNumber(c.mskInvested->text());
    portfolio_.ToInvest = FieldNumber(c.mskToInvest->text());
    portfolio_.TakeInvestedFromHoldings(); // the field may be too short for their sum
}

void TfrmMain::btnAnalyzeClick() {
    // What CollectPortfolio writes, put back when the command fails: the error box (TApplication)
    // then finds the portfolio as it was before the click. AnalyzePortfolio itself changes nothing
    // of it until it has succeeded.
    std::string fileName = portfolio_.FileName;
    const std::int32_t invested = portfolio_.Invested;
    const std::int32_t toInvest = portfolio_.ToInvest;
    TAssetInfo goal = portfolio_.Goal;
    try {
        CollectPortfolio();
        TMainAnalyzeView view(*this);
        AnalyzePortfolio(portfolio_, allocationError_, messages_, view);
    } catch (...) {
        portfolio_.FileName.swap(fileName);
        portfolio_.Invested = invested;
        portfolio_.ToInvest = toInvest;
        std::swap(portfolio_.Goal, goal);
        throw;
    }
}
