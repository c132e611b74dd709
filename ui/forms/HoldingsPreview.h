// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview of File > Import Holdings: what a broker's statement or table of positions changes
// in the fund list (logic/HoldingsMatch.h), shown before anything changes. On top the counts, the
// total and the statement's date; under them one row a fund (what happens to it, its name and
// identifier, what it holds before and after, a new fund's split). OK applies all of it, Cancel
// nothing. The list has the focus first, and a screen reader reads each row as one sentence.
#include <QDialog>

#include "logic/HoldingsMatch.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class TfrmHoldingsPreview : public QDialog {
    Q_OBJECT
public:
    TfrmHoldingsPreview(QWidget* owner, const std::string& source, const THoldingsPreview& preview);

    QLabel* lblSummary;
    QTreeWidget* lstHoldings;
    QPushButton* btnHelp;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void FillHoldings(const THoldingsPreview& preview);
};

// "2 matched, 1 new, 1 no longer held; total held $10,662; statement of 2026-12-31".
std::string HoldingsSummary(const THoldingsPreview& preview);
