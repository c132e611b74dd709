// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan part of the results window, shown when the portfolio holds something: a row per fund
// that holds something or gets money (what it holds, its trade, what it holds after), the split
// before, after and in the goal, the money not placed, and Copy Trades, which puts the trades on
// the clipboard as plain lines for a broker's order form (TradeLines).
#include <array>
#include <string>

#include <QGroupBox>

#include "optimizer/HoldingsPlan.h"
#include "portfolio/AssetInfo.h"

class QLabel;
class QPushButton;
class THeaderStrip;
class TSortedList;

class TPlanPanel : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int Height = 184;

    explicit TPlanPanel(QWidget* parent);

    void Fill(const TPlan& plan, const TAssetInfo& goal);

    THeaderStrip* hdrPlan;
    TSortedList* lstPlan;
    // Per class (stocks, bonds, cash): before, after, goal.
    std::array<std::array<QLabel*, 3>, 3> lblSplit{};
    QLabel* lblNotPlaced;
    QPushButton* bitCopyTrades;

private:
    void bitCopyTradesClick();

    std::string trades_;
};
