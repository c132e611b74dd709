// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/HoldingsPreview.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "formats/HoldingsPreviewText.h"
#include "platform/FormStyle.h"
#include "platform/HelpKey.h"
#include "platform/HelpRequest.h"
#include "platform/QtText.h"
#include "platform/ScreenFit.h"
#include "portfolio/HelpTopics.h"

namespace {

const char* const Caption = "Import Holdings";

// The values are positions: the header labels and the cell texts in FillHoldings follow this same
// order, and the loop there runs from the first to the last. A new column has to be added in all
// of these places.
enum THoldingsColumn { ChangeColumn, FundColumn, IdentifierColumn, BeforeColumn, AfterColumn, SplitColumn };

QString ChangeText(THoldingChange change) {
    switch (change) {
    case THoldingChange::Matched:
        return "Matched";
    case THoldingChange::New:
        return "New, not ticked";
    case THoldingChange::NoLongerHeld:
        // Leaves the switch for the return below it, which also gives the function a result for a
        // value outside the enumeration.
        break;
    }
    return "No longer held";
}

// The leading space is part of the text, as callers append it directly to ChangeText: "Matched"
// becomes "Matched (by name)". Other rows have no match to explain and add nothing.
QString MatchText(const THoldingRow& row) {
    if (row.Change != THoldingChange::Matched) {
        return {};
    }
    return row.ByIdentifier ? " (by identifier)" : " (by name)";
}

// The row as one sentence: "Harbor Total Market, matched by identifier: $4,000 before, $5,077 after".
QString RowSentence(const THoldingRow& row) {
    // Only the change is put in lower case; the fund keeps its spelling. A row for Fund A matched
    // by identifier X1 starts "Fund A, matched (by identifier), identifier X1", and the two
    // amounts follow after a colon.
    QString sentence = ToQString(row.Fund) + ", " + ChangeText(row.Change).toLower() + MatchText(row);
    if (!row.Identifier.empty()) {
        sentence += ", identifier " + ToQString(row.Identifier);
    }
    sentence +=
        ": " + ToQString(HeldDollars(row.HeldBefore)) + " before, " + ToQString(HeldDollars(row.HeldAfter)) + " after";
    if (row.Change == THoldingChange::New) {
        sentence += ", split " + ToQString(SplitText(row.Split));
    }
    return sentence;
}

} // namespace

// Counts of zero are still written, as in "3 matched, 0 new, 1 no longer held", but an empty date
// drops the whole last clause. The brackets around that choice are needed, since + binds tighter
// than the conditional operator.
std::string HoldingsSummary(const THoldingsPreview& preview) {
    return std::to_string(preview.Count(THoldingChange::Matched)) + " matched, " +
           std::to_string(preview.Count(THoldingChange::New)) + " new, " +
           std::to_string(preview.Count(THoldingChange::NoLongerHeld)) + " no longer held; total held " +
           HeldDollars(preview.Total) + (preview.Date.empty() ? "" : "; statement of " + preview.Date);
}

// The preview is only read here: its figures become the summary and the text of the rows, and the
// dialog's answer is plain accept or reject. The widgets are children of the dialog, which deletes
// them.
TfrmHoldingsPreview::TfrmHoldingsPreview(QWidget* owner, const std::string& source, const THoldingsPreview& preview)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lblSummary(new QLabel(this)),
      lstHoldings(new QTreeWidget(this)),
      btnHelp(new QPushButton("&Help", this)),
      btnOK(new QPushButton("OK", this)),
      btnCancel(new QPushButton("Cancel", this)) {
    setFont(ProgramFont());
    setWindowTitle(QString(Caption) + " - " + QFileInfo(ToQString(source)).fileName());
    setSizeGripEnabled(true);

    lblSummary->setObjectName("lblSummary");
    lblSummary->setWordWrap(true);
    // Keeps the label from guessing the format, so that characters in the summary that look like
    // markup are shown as they are.
    lblSummary->setTextFormat(Qt::PlainText);
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblSummary->setText(ToQString(HoldingsSummary(preview)));

    lstHoldings->setObjectName("lstHoldings");
    lstHoldings->setRootIsDecorated(false);
    lstHoldings->setUniformRowHeights(true);
    lstHoldings->setAllColumnsShowFocus(true);
    lstHoldings->setSelectionMode(QAbstractItemView::SingleSelection);
    lstHoldings->setHeaderLabels({"Change", "Fund", "Identifier", "Held before", "Held after", "Split"});
    lstHoldings->header()->setSectionsMovable(false);
    lstHoldings->setColumnWidth(ChangeColumn, 170);
    lstHoldings->setColumnWidth(FundColumn, 230);
    lstHoldings->setColumnWidth(IdentifierColumn, 110);
    lstHoldings->setAccessibleName("Holdings to import");
    // Read back from the label, so this has to come after its text is set.
    lstHoldings->setAccessibleDescription(lblSummary->text());
    lblSummary->setBuddy(lstHoldings);

    btnHelp->setObjectName("btnHelp");
    btnHelp->setIcon(StandardIcon(QStyle::SP_DialogHelpButton));
    // A push button in a dialog becomes the default one when it gets the focus, unless this is
    // off. Turned off for Help and Cancel, it leaves OK as the default throughout.
    btnHelp->setAutoDefault(false);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { HelpRequest::Show(this, HelpTopics::HoldingsImport); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(lstHoldings, 1);
    layout->addLayout(buttons);
    setTabOrder(lstHoldings, btnHelp);
    setTabOrder(btnHelp, btnOK);
    setTabOrder(btnOK, btnCancel);
    InstallHelpKey(*this, HelpTopics::HoldingsImport);

    FillHoldings(preview);
    ResizeWithinScreen(*this, {820, 400});
}

// Builds the rows without a parent and adds them in one call, which hands their ownership to the
// list. The rows keep the order of the preview, and an empty preview gives an empty list.
void TfrmHoldingsPreview::FillHoldings(const THoldingsPreview& preview) {
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(preview.Rows.size()));
    for (const THoldingRow& holding : preview.Rows) {
        auto* row = new QTreeWidgetItem(QStringList{
            ChangeText(holding.Change) + MatchText(holding), ToQString(holding.Fund), ToQString(holding.Identifier),
            ToQString(HeldDollars(holding.HeldBefore)), ToQString(HeldDollars(holding.HeldAfter)),
            holding.Change == THoldingChange::New ? ToQString(SplitText(holding.Split)) : QString()});
        row->setTextAlignment(BeforeColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(AfterColumn, Qt::AlignRight | Qt::AlignVCenter);
        const QString sentence = RowSentence(holding);
        // Tooltips and accessible descriptions belong to single cells, so each column gets the
        // sentence and the whole row is explained wherever the user points.
        for (int column = ChangeColumn; column <= SplitColumn; ++column) {
            row->setData(column, Qt::AccessibleDescriptionRole, sentence);
            row->setToolTip(column, sentence);
        }
        rows.append(row);
    }
    lstHoldings->addTopLevelItems(rows);
    // front() must not be called on an empty list. Otherwise the first row becomes current, so
    // that the arrow keys have a place to start from.
    if (!rows.isEmpty()) {
        lstHoldings->setCurrentItem(rows.front());
    }
    // Puts the keyboard in the list first; Tab then leads on to Help, OK and Cancel.
    lstHoldings->setFocus();
}
