// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What limits the return of a solved analysis, in the words of kestova-cli explain: on top the
// sentence that names the limit holding the return back most, under it explain's note on money
// spread after the optimum where there was some, then one row per limit in
// explain's order (the limit, its value, whether it binds, and the effect of one step or the room
// left). A screen reader reads each row as explain's whole line; F1 explains the kinds of limit and
// what a step is. The columns are as wide as their texts and may be resized; the window opens as
// wide as they are, within the screen.
#include <QDialog>

#include "logic/LimitTexts.h"
#include "portfolio/Messages.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class TfrmReturnLimits : public QDialog {
    Q_OBJECT
public:
    TfrmReturnLimits(QWidget* owner, const TLimitTexts& texts);

    QLabel* lblSummary;
    // Under the summary when the optimum left money that the analysis spread; hidden otherwise.
    QLabel* lblSpread;
    QTreeWidget* lstLimits;
    QPushButton* btnHelp;
    QPushButton* btnClose;

private:
    void FillLimits(const TLimitTexts& texts);
    // Each column as wide as its widest text, and the window as wide as the columns, within the
    // room the screen has.
    void FitToRows(const TLimitTexts& texts);
};

// Finds the limits of optimizer's analysis off the window's thread (the relaxed analyses' solver
// warnings go to messages), with a progress window and Cancel when that takes more than half a
// second, and shows them modally over owner; returns when the user has closed the window, or
// cancelled the search.
void ShowReturnLimits(QWidget* owner, const TPortfolioOptimizer& optimizer, IMessages& messages);
