// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results of a solved analysis: the goal, the amount, the return, the actual and desired
// splits, the amount per fund as a list and as a pie chart, and the way to the notes, what limits
// the return, the report, the results as a table for a spreadsheet, the disclaimer and help; with
// a cap set, the caps and how close the plan comes to them; with holdings, the plan below them
// (PlanPanel.h). The window only reads the optimizer.
#include <memory>
#include <vector>

#include <QDialog>

#include "logic/ResultTexts.h"
#include "optimizer/PortfolioOptimizer.h"
#include "platform/MessageBoxes.h"

class QChartView;
class QLabel;
class QPieSeries;
class QPushButton;
class THeaderStrip;
class TPieLegend;
class TPieMarks;
class TSortedList;
class TPlanPanel;

class TfrmDisplayResults : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDisplayResults(QWidget* owner);
    ~TfrmDisplayResults() override;

    // Not owned: the analyze command frees it after the window has closed.
    const TPortfolioOptimizer* Optimizer = nullptr;

    QLabel* lblGoal;
    QLabel* lblAmount;
    QLabel* lblReturn;
    QLabel* lblActualStocks;
    QLabel* lblActualBonds;
    QLabel* lblActualCash;
    QLabel* lblDesiredStocks;
    QLabel* lblDesiredBonds;
    QLabel* lblDesiredCash;
    THeaderStrip* hdrDetails;
    TSortedList* lstDetails;
    QChartView* chartPortfolio;
    QPieSeries* pieSeries;
    QPushButton* bitOK;
    QPushButton* bitNotes;
    QPushButton* bitLimits;
    QPushButton* bitExport;
    QPushButton* bitPrint;
    QPushButton* bitPreview;
    QPushButton* bitHelp;
    QPushButton* bitDisclaimer;
    // With a cap set, the caps and how close the plan comes to them, under the rest, made on the
    // first fill; none otherwise.
    QLabel* lblCaps = nullptr;
    // With holdings, the plan under the rest (and under the caps), made on the first fill; none
    // otherwise.
    TPlanPanel* grpPlan = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateOverview();
    void CreateSplits();
    void CreateDetails();
    void CreateChart();
    void CreateButtons();

    // When the window shows and each time it becomes active again (after the notes or the
    // preview): refilled from scratch.
    void FormActivate();
    void FillResults();
    void FillChart(const std::vector<TShownFund>& shown);
    void FillCaps();
    void FillPlan();
    // The height the page takes: the window's own, and the caps and the plan where shown.
    int PageHeight() const;

    // Platforms without a window manager do not activate a window again when a modal window
    // over it closes, so the window refills itself when the notes or the preview return.
    void ShowNotesWindow();
    void bitNotesClick();
    void chartPortfolioDblClick();
    void bitLimitsClick();
    void bitExportClick();
    void bitPreviewClick();
    void bitPrintClick();
    void bitDisclaimerClick();
    void bitHelpClick();

    TMessageBoxes messages_{this};
    std::unique_ptr<TPieLegend> legend_;
    std::unique_ptr<TPieMarks> marks_;
    // Filled since the window was last active: an activation that follows no deactivation finds
    // nothing new to show.
    bool filledSinceActive_ = false;
    QWidget* page_ = nullptr; // the client area, scrolled on a screen too small for it
};

// Shows the results of optimizer modally over owner; returns when the user has closed them.
void ShowResults(QWidget* owner, const TPortfolioOptimizer& optimizer);
