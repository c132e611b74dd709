// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/ReturnLimitsWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "optimizer/ReturnLimits.h"
#include "platform/FormStyle.h"
#include "platform/HelpKey.h"
#include "platform/HelpRequest.h"
#include "platform/QtText.h"
#include "portfolio/HelpTopics.h"

namespace {

const char* const Caption = "What Limits the Return";

enum TLimitColumn { LimitColumn, ValueColumn, BindsColumn, EffectColumn };

// The limits of thousands of funds take a moment to find: the pointer says so meanwhile.
class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

TLimitTexts LimitTextsOf(const TPortfolioOptimizer& optimizer, IMessages& messages) {
    const TWaitCursor waiting;
    return DescribeLimits(optimizer, FindReturnLimits(optimizer, messages));
}

} // namespace

TfrmReturnLimits::TfrmReturnLimits(QWidget* owner, const TLimitTexts& texts)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lblSummary(new QLabel(this)),
      lblSpread(new QLabel(this)),
      lstLimits(new QTreeWidget(this)),
      btnHelp(new QPushButton("&Help", this)),
      btnClose(new QPushButton("&Close", this)) {
    setFont(ProgramFont());
    setWindowTitle(Caption);
    setSizeGripEnabled(true);
    // Wide enough for the longest effect beside its limit, within the smallest screens in use.
    resize(840, 440);

    lblSummary->setObjectName("lblSummary");
    lblSummary->setWordWrap(true);
    lblSummary->setTextFormat(Qt::PlainText);
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblSummary->font();
    bold.setBold(true);
    lblSummary->setFont(bold);

    lblSpread->setObjectName("lblSpread");
    lblSpread->setWordWrap(true);
    lblSpread->setTextFormat(Qt::PlainText);
    lblSpread->setTextInteractionFlags(Qt::TextSelectableByMouse);

    lstLimits->setObjectName("lstLimits");
    lstLimits->setRootIsDecorated(false);
    lstLimits->setUniformRowHeights(true);
    lstLimits->setAllColumnsShowFocus(true);
    lstLimits->setSelectionMode(QAbstractItemView::SingleSelection);
    lstLimits->setHeaderLabels({"Limit", "Value", "Binds", "Effect of one step, or room left"});
    lstLimits->header()->setSectionsMovable(false);
    lstLimits->setColumnWidth(LimitColumn, 270);
    lstLimits->setColumnWidth(ValueColumn, 70);
    lstLimits->setColumnWidth(BindsColumn, 80);
    lstLimits->setAccessibleName(Caption);
    lblSummary->setBuddy(lstLimits);

    btnHelp->setObjectName("btnHelp");
    btnHelp->setIcon(StandardIcon(QStyle::SP_DialogHelpButton));
    btnHelp->setAutoDefault(false);
    btnClose->setObjectName("btnClose");
    btnClose->setDefault(true); // Enter; Escape closes the dialog as well
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, [this] { HelpRequest::Show(this, HelpTopics::ReturnLimits); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(lblSpread);
    layout->addWidget(lstLimits, 1);
    layout->addLayout(buttons);
    setTabOrder(lstLimits, btnHelp);
    setTabOrder(btnHelp, btnClose);
    InstallHelpKey(*this, HelpTopics::ReturnLimits);

    lblSummary->setText(ToQString(texts.Summary));
    lblSpread->setText(ToQString(texts.Spread));
    lblSpread->setVisible(!texts.Spread.empty());
    FillLimits(texts);
}

void TfrmReturnLimits::FillLimits(const TLimitTexts& texts) {
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(texts.Limits.size()));
    for (const TLimitText& limit : texts.Limits) {
        auto* row = new QTreeWidgetItem(QStringList{ToQString(limit.Limit), ToQString(limit.Value),
                                                    ToQString(limit.Binds), ToQString(limit.EffectOrRoom)});
        row->setTextAlignment(ValueColumn, Qt::AlignRight | Qt::AlignVCenter);
        // A screen reader, and the pointer resting on a row, get the row as one sentence.
        const QString line = ToQString(limit.Line);
        for (int column = LimitColumn; column <= EffectColumn; ++column) {
            row->setData(column, Qt::AccessibleDescriptionRole, line);
            row->setToolTip(column, line);
        }
        rows.append(row);
    }
    lstLimits->addTopLevelItems(rows);
    if (!rows.isEmpty()) {
        lstLimits->setCurrentItem(rows.front());
    }
    lstLimits->setFocus();
}

void ShowReturnLimits(QWidget* owner, const TPortfolioOptimizer& optimizer, IMessages& messages) {
    TfrmReturnLimits window(owner, LimitTextsOf(optimizer, messages));
    CentreOnScreen(window);
    window.exec();
}
