// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/ReturnLimitsWindow.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "logic/LimitsSearch.h"
#include "optimizer/ReturnLimits.h"
#include "platform/FormStyle.h"
#include "platform/HelpKey.h"
#include "platform/HelpRequest.h"
#include "platform/QtText.h"
#include "platform/ScreenFit.h"
#include "platform/WaitCursor.h"
#include "portfolio/HelpTopics.h"

namespace {

const char* const Caption = "What Limits the Return";

// The order must match the header labels and the texts of each row in FillLimits, which also loops
// from the first to the last of these.
enum TLimitColumn { LimitColumn, ValueColumn, BindsColumn, EffectColumn };

// How long the search for the limits runs under the busy pointer before a progress window offers
// to stop it.
constexpr int ProgressDelayMs = 500;
constexpr int ProgressPollMs = 100;

// The limits' texts, found off the window's thread (TLimitsSearch); none when the user stopped the
// search. Until ProgressDelayMs have passed the pointer says busy and the user's input waits, as
// for any short piece of work; then a modal progress window shows how far the search has come and
// offers Cancel. The optimizer does not change meanwhile: its window takes no input.
std::optional<TLimitTexts> SearchLimitTexts(QWidget* owner, const TPortfolioOptimizer& optimizer, IMessages& messages) {
    const TWaitCursor waiting;
    std::unique_ptr<QProgressDialog> progress;
    QEventLoop untilEnd;
    QObject relay; // the search's end arrives here, queued to this thread; dropped with it
    TLimitsSearch search(optimizer, [&] {
        QMetaObject::invokeMethod(
            &relay,
            [&] {
                untilEnd.quit();
                if (progress) {
                    progress->done(QDialog::Accepted);
                }
            },
            Qt::QueuedConnection);
    });
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &untilEnd, &QEventLoop::quit);
    delay.start(ProgressDelayMs);
    if (!search.Finished()) {
        untilEnd.exec(QEventLoop::ExcludeUserInputEvents);
    }
    bool cancelled = false;
    if (!search.Finished()) {
        progress = std::make_unique<QProgressDialog>("Finding what limits the return...", "Cancel", 0, 0, owner);
        progress->setWindowTitle(Caption);
        progress->setAutoReset(false);
        progress->setAutoClose(false);
        progress->setMinimumDuration(0);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, progress.get(), [&] {
            const TLimitsSearch::TProgress now = search.Progress();
            progress->setMaximum(int(now.Rows));
            progress->setValue(int(now.Done));
        });
        QObject::connect(progress.get(), &QProgressDialog::canceled, progress.get(), [&] {
            cancelled = true;
            search.Stop();
        });
        poll.start(ProgressPollMs);
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor); // the window's Cancel is there to be used
        progress->exec();
        QGuiApplication::restoreOverrideCursor();
    }
    if (cancelled) {
        return std::nullopt;
    }
    return search.Take(messages);
}

const std::string& CellText(const TLimitText& limit, int column) {
    switch (column) {
    case LimitColumn:
        return limit.Limit;
    case ValueColumn:
        return limit.Value;
    case BindsColumn:
        return limit.Binds;
    default:
        return limit.EffectOrRoom;
    }
}

// The widest of texts as drawn. Measuring thousands of texts would cost more than showing them:
// the widest is among the longest few, whatever the letters.
int WidestText(const QFontMetrics& metrics, std::vector<const std::string*>& texts) {
    constexpr std::size_t Measured = 32;
    const auto longer = [](const std::string* a, const std::string* b) { return a->size() > b->size(); };
    if (texts.size() > Measured) {
        std::nth_element(texts.begin(), texts.begin() + Measured, texts.end(), longer);
        texts.resize(Measured);
    }
    int widest = 0;
    for (const std::string* text : texts) {
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(*text)));
    }
    return widest;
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
    lstLimits->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    FitToRows(texts);
}

void TfrmReturnLimits::FitToRows(const TLimitTexts& texts) {
    constexpr int WantedHeight = 440;
    constexpr int NarrowestWidth = 480; // for the sentence on top
    const QFontMetrics metrics(lstLimits->font());
    // The room a cell keeps round its text, as the view's own delegate does.
    const int padding = 2 * (lstLimits->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstLimits) + 1) + 4;
    int columns = 0;
    for (int column = LimitColumn; column <= EffectColumn; ++column) {
        std::vector<const std::string*> cells;
        cells.reserve(texts.Limits.size());
        for (const TLimitText& limit : texts.Limits) {
            cells.push_back(&CellText(limit, column));
        }
        const int width = std::max(WidestText(metrics, cells) + padding, lstLimits->header()->sectionSizeHint(column));
        lstLimits->setColumnWidth(column, width);
        columns += width;
    }
    const QMargins margins = layout()->contentsMargins();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstLimits);
    const int around = margins.left() + margins.right() + 2 * lstLimits->frameWidth() + scrollBar;
    ResizeWithinScreen(*this, {std::max(columns + around, NarrowestWidth), WantedHeight});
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
    // Added in one call, so the tree updates once rather than for each row; from here on it owns
    // the items.
    lstLimits->addTopLevelItems(rows);
    // An analysis without limits leaves the list empty, and front() must not be called on an empty
    // list. Otherwise the first row becomes current, so the arrow keys work from the start.
    if (!rows.isEmpty()) {
        lstLimits->setCurrentItem(rows.front());
    }
    lstLimits->setFocus();
}

void ShowReturnLimits(QWidget* owner, const TPortfolioOptimizer& optimizer, IMessages& messages) {
    const std::optional<TLimitTexts> texts = SearchLimitTexts(owner, optimizer, messages);
    if (!texts) {
        return;
    }
    TfrmReturnLimits window(owner, *texts);
    CentreOnScreen(window);
    window.exec();
}
