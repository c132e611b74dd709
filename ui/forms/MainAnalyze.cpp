// The main window's analyze command: the inputs collected from the controls into Portfolio, then
// the window-free command (checks, optimizer, outcome messages) with this window's focus moves and
// the results window.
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

    void FocusInvestedField() override { window_.Controls().mskInvested->setFocus(); }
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
}

void TfrmMain::btnAnalyzeClick() {
    CollectPortfolio();
    TMainAnalyzeView view(*this);
    AnalyzePortfolio(portfolio_, allocationError_, messages_, view);
}
