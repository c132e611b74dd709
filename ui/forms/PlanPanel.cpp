// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/PlanPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "logic/PlanTexts.h"
#include "platform/FormStyle.h"
#include "platform/HeaderStrip.h"
#include "platform/HelpKey.h"
#include "platform/QtText.h"
#include "platform/SortedList.h"
#include "portfolio/HelpTopics.h"

namespace {

// Lays out the plan's list and the split table at fixed pixel places, then fills both from a
// computed plan. The constructor creates each widget once as a child of the group box, and Fill
// only replaces texts and rows, so it can run again for a new plan. Fill also stores the trades as
// plain text, which the button's click later copies without needing the plan.
constexpr int SplitLeft = 300;
// The caption and three figure columns span 41 + 3 * 42 = 167 pixels, the width given to
// lblNotPlaced, so a change here must be matched there.
constexpr int CaptionWidth = 41;
constexpr int FigureWidth = 42;

// The parent owns the label and deletes it; align sets only the horizontal side, as the text is
// always centred vertically.
QLabel* AddLabel(QWidget* parent, const QString& text, QRect place, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

} // namespace

TPlanPanel::TPlanPanel(QWidget* parent) : QGroupBox(" Your Plan ", parent) {
    setObjectName("grpPlan");
    const int headerTop = std::max(16, contentsRect().top() + 1);
    hdrPlan = Place(new THeaderStrip(this), "hdrPlan", 8, headerTop, 285, 20);
    // The four sections add up to the strip's width, 110 + 55 + 65 + 55 = 285.
    hdrPlan->AddSection("Fund Name", 110);
    hdrPlan->AddSection("Held", 55, Qt::AlignCenter);
    hdrPlan->AddSection("Trade", 65, Qt::AlignCenter);
    hdrPlan->AddSection("After", 55, Qt::AlignCenter);
    // The list starts one pixel up, over the strip's last row, and ends 8 pixels above Height,
    // level with the button's bottom edge (184 - 41 + 33 = 176).
    const int listTop = headerTop + hdrPlan->height() - 1;
    lstPlan = Place(new TSortedList(this), "lstPlan", 8, listTop, 285, Height - 8 - listTop);
    lstPlan->AddColumn(108, Qt::AlignLeft);
    lstPlan->AddColumn(55, Qt::AlignRight, "Held");
    lstPlan->AddColumn(65, Qt::AlignRight, "Trade");
    lstPlan->AddColumn(55, Qt::AlignRight, "After");
    lstPlan->setAccessibleName("Your plan");
    // A tab stop, unlike the results' other lists: the plan is what the investor acts on, and its
    // rows may run past what the list shows.
    lstPlan->setFocusPolicy(Qt::StrongFocus);
    SetHelpTopic(*lstPlan, HelpTopics::Planning);

    const char* columns[] = {"Before", "After", "Goal"};
    const char* classes[] = {"Stocks", "Bonds", "Cash"};
    for (int c = 0; c < 3; ++c) {
        AddLabel(this, columns[c], {SplitLeft + CaptionWidth + FigureWidth * c, headerTop, FigureWidth, 16},
                 Qt::AlignRight);
    }
    for (int k = 0; k < 3; ++k) {
        const int top = headerTop + 20 + 20 * k;
        AddLabel(this, classes[k], {SplitLeft, top, CaptionWidth, 16}, Qt::AlignLeft);
        for (int c = 0; c < 3; ++c) {
            QLabel* figure =
                AddLabel(this, {}, {SplitLeft + CaptionWidth + FigureWidth * c, top, FigureWidth, 16}, Qt::AlignRight);
            // For example lblPlanBeforeStocks, described as "stocks before"; renaming a column or
            // class changes both.
            figure->setObjectName(QString("lblPlan%1%2").arg(columns[c], classes[k]));
            figure->setAccessibleDescription(QString("%1 %2").arg(classes[k], columns[c]).toLower());
            // Indexed by class, then column, the order in which Fill lists its texts.
            lblSplit.at(std::size_t(k)).at(std::size_t(c)) = figure;
        }
    }
    lblNotPlaced = AddLabel(this, {}, {SplitLeft, headerTop + 90, 167, 16}, Qt::AlignLeft);
    lblNotPlaced->setObjectName("lblNotPlaced");
    bitCopyTrades = Place(new QPushButton("Copy &Trades", this), "bitCopyTrades", SplitLeft, Height - 41, 110, 33);
    // Keeps Enter pressed elsewhere in a dialog from triggering the copy.
    bitCopyTrades->setAutoDefault(false);
    bitCopyTrades->setToolTip("Put the trades on the clipboard for a broker's order form");
    SetHelpTopic(*bitCopyTrades, HelpTopics::Planning);
    connect(bitCopyTrades, &QPushButton::clicked, this, &TPlanPanel::bitCopyTradesClick);
}

void TPlanPanel::Fill(const TPlan& plan, const TAssetInfo& goal) {
    const TPlanTexts texts = PlanTextsOf(plan, goal, ThousandsSeparator());
    std::vector<TListRowTexts> rows;
    rows.reserve(texts.Rows.size());
    for (const TPlanRow& row : texts.Rows) {
        rows.push_back({ToQString(row.Name), {ToQString(row.Held), ToQString(row.Trade), ToQString(row.After)}, false});
    }
    lstPlan->Fill(std::move(rows));
    // Pointers into texts, which must outlive the loop below.
    const std::array<std::array<const std::string*, 3>, 3> split = {{
        {&texts.BeforeStocks, &texts.AfterStocks, &texts.GoalStocks},
        {&texts.BeforeBonds, &texts.AfterBonds, &texts.GoalBonds},
        {&texts.BeforeCash, &texts.AfterCash, &texts.GoalCash},
    }};
    for (std::size_t k = 0; k < split.size(); ++k) {
        for (std::size_t c = 0; c < split[k].size(); ++c) {
            lblSplit.at(k).at(c)->setText(ToQString(*split[k][c]));
        }
    }
    lblNotPlaced->setText("Not placed: " + ToQString(texts.NotPlaced));
    trades_ = TradeLines(plan);
    // Without trades the button is disabled, so a click cannot overwrite the clipboard with empty
    // text.
    bitCopyTrades->setEnabled(!trades_.empty());
}

void TPlanPanel::bitCopyTradesClick() { QGuiApplication::clipboard()->setText(ToQString(trades_)); }
