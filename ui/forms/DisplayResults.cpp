// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/DisplayResults.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPrinter>
#include <QPushButton>

#include "formats/ResultsCsv.h"
#include "forms/Notes.h"
#include "forms/PieChart.h"
#include "forms/PlanPanel.h"
#include "forms/ReportForm.h"
#include "forms/ReturnLimitsWindow.h"
#include "forms/TableFileDialogs.h"
#include "logic/ResultTexts.h"
#include "optimizer/HoldingsPlan.h"
#include "platform/AlertPicture.h"
#include "platform/FormStyle.h"
#include "platform/HeaderStrip.h"
#include "platform/HelpKey.h"
#include "platform/HelpRequest.h"
#include "platform/PrintDialog.h"
#include "platform/QtText.h"
#include "platform/ScreenFit.h"
#include "platform/SortedList.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"

namespace {

// Shows a solved analysis in a modal window: totals, both splits, the list of funds, a pie chart
// and, where they apply, a line of caps and a plan panel. The constructor only builds empty
// controls; ShowResults then sets Optimizer, and the Show event fills everything through
// FormActivate and FillResults. Coming back to the window fills it again, with filledSinceActive_
// preventing a second fill right after the first. The caps line and the plan panel are made on the
// first fill that needs them, and the page grows to hold them. The buttons pass the same optimizer
// on to notes, limits, export, preview and print.
const char* const ChartHint = "Double-click to view analysis notes";
// The legend stands at the left edge and the pie in the middle of the room beside it, so that
// neither hides the other whatever the fund names.
constexpr double LegendLeft = 8.0;
constexpr double LegendTop = 0.03;
// How far the marks keep from the chart's edge.
constexpr double MarkMargin = 3.0;
// The captions of the two splits, and the room between a figure and its caption.
constexpr int SplitCaptionLeft = 50;
constexpr int SplitGap = 4;
constexpr int ClientWidth = 491;
constexpr int ClientHeight = 466;
constexpr int CapsHeight = 22; // the line of the caps under the window's own controls

// Callers give only the horizontal alignment; centring in height is added here, so captions and
// figures in one row line up.
QLabel* AddLabel(QWidget* parent, const QString& text, QRect place, Qt::Alignment align, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignVCenter);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// value shows the figure that caption names: a screen reader reads the caption with it.
QLabel* ValueOf(QLabel& caption, QLabel* value) {
    caption.setBuddy(value);
    // Reads the caption's text at once, so the caption must have its final text before this call.
    value->setAccessibleDescription(SpokenLabel(caption.text()));
    return value;
}

// Auto-default is switched off, so a button that has the focus does not take Enter away from OK.
// The button bitOK is made the default explicitly afterwards.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect place, int helpTopic) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    SetHelpTopic(*button, helpTopic);
    return button;
}

} // namespace

// Nothing is filled here, because Optimizer is set only after construction. The page has to come
// first, since each of the Create methods puts its controls on it.
TfrmDisplayResults::TfrmDisplayResults(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    page_ = NewScrollingPage(*this, {ClientWidth, ClientHeight}, "Kestova! Results");
    CreateOverview();
    CreateSplits();
    CreateDetails();
    CreateChart();
    CreateButtons();
    InstallHelpKey(*this, HelpTopics::ResultsWindow);
}

// Defaulted here, where the types that legend_ and marks_ point to are complete and can be
// deleted.
TfrmDisplayResults::~TfrmDisplayResults() = default;

void TfrmDisplayResults::CreateOverview() {
    auto* group = new QGroupBox(" Overview ", page_);
    group->setGeometry(8, 8, 233, 81);
    QLabel* goalCaption = AddLabel(group, "Allocation Goal", {8, 18, 92, 16}, Qt::AlignRight);
    QLabel* amountCaption = AddLabel(group, "Amount Invested", {8, 38, 92, 16}, Qt::AlignRight);
    QLabel* returnCaption = AddLabel(group, "Maximum Return", {8, 58, 92, 16}, Qt::AlignRight, true);
    // The captions end at 100 and the figures start at 104. The figures stay empty until
    // FillResults.
    lblGoal = ValueOf(*goalCaption, AddLabel(group, {}, {104, 18, 121, 16}, Qt::AlignHCenter));
    lblAmount = ValueOf(*amountCaption, AddLabel(group, {}, {104, 38, 121, 16}, Qt::AlignHCenter));
    lblReturn = ValueOf(*returnCaption, AddLabel(group, {}, {104, 58, 121, 16}, Qt::AlignHCenter, true));
    lblGoal->setObjectName("lblGoal");
    lblAmount->setObjectName("lblAmount");
    lblReturn->setObjectName("lblReturn");
}

void TfrmDisplayResults::CreateSplits() {
    // Builds one group of three rows. Both arrays must have three entries in the order stocks,
    // bonds, cash, because names are read and labels stored by row number.
    auto addSplit = [this](const QString& title, int left, bool bold, const char* const* names, QLabel** values) {
        auto* group = new QGroupBox(title, page_);
        group->setGeometry(left, 96, 113, 81);
        const char* classes[] = {"Stocks", "Bonds", "Cash"};
        for (int i = 0; i < 3; ++i) {
            // The figure ends a little before its caption, so that "100.0%" in bold has room.
            QLabel* caption = AddLabel(group, classes[i], {SplitCaptionLeft, 18 + 20 * i, 55, 16}, Qt::AlignLeft);
            // The figure runs from 4 to 46 (50 - 4 - 4 = 42 wide), 4 pixels short of the caption
            // at 50. The rows start at 18, 38 and 58, so the last ends at 74 in a group 81 high.
            const QRect value(4, 18 + 20 * i, SplitCaptionLeft - SplitGap - 4, 16);
            values[i] = ValueOf(*caption, AddLabel(group, {}, value, Qt::AlignRight, bold));
            values[i]->setObjectName(names[i]);
        }
    };
    QLabel* actual[3];
    QLabel* desired[3];
    const char* const actualNames[] = {"lblActualStocks", "lblActualBonds", "lblActualCash"};
    const char* const desiredNames[] = {"lblDesiredStocks", "lblDesiredBonds", "lblDesiredCash"};
    addSplit(" Actual Allocation ", 8, true, actualNames, actual);
    addSplit(" Desired Allocation ", 128, false, desiredNames, desired);
    // The arrays only carry the labels out of the lambda; FillResults works with these members.
    lblActualStocks = actual[0];
    lblActualBonds = actual[1];
    lblActualCash = actual[2];
    lblDesiredStocks = desired[0];
    lblDesiredBonds = desired[1];
    lblDesiredCash = desired[2];
}

void TfrmDisplayResults::CreateDetails() {
    auto* group = new QGroupBox(" Investment Details ", page_);
    group->setGeometry(248, 8, 233, 169);
    // The header stands inside the group, under its title and frame line, the list under it down
    // to the group's foot.
    const int headerTop = std::max(16, group->contentsRect().top() + 1);
    constexpr int ListBottom = 161;
    hdrDetails = Place(new THeaderStrip(group), "hdrDetails", 8, headerTop, 217, 20);
    hdrDetails->AddSection("Fund Name", 127);
    hdrDetails->AddSection("Amount", 86, Qt::AlignCenter);
    // Starts one pixel above the strip's foot so that the two overlap there. With the strip at 16
    // and 20 high, the list starts at 35 and is 126 high, which brings it to 161.
    const int listTop = headerTop + hdrDetails->height() - 1;
    lstDetails = Place(new TSortedList(group), "lstDetails", 8, listTop, 217, ListBottom - listTop);
    lstDetails->AddColumn(125, Qt::AlignLeft);
    lstDetails->AddColumn(65, Qt::AlignRight, "Amount");
    lstDetails->setFocusPolicy(Qt::ClickFocus); // not reachable by Tab
    lstDetails->setAccessibleName(SpokenLabel(group->title()));
    SetHelpTopic(*lstDetails, HelpTopics::ResultsWindow);
}

void TfrmDisplayResults::CreateChart() {
    chartPortfolio = Place(new QChartView(page_), "chartPortfolio", 8, 184, 385, 241);
    chartPortfolio->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    chartPortfolio->setRubberBand(QChartView::NoRubberBand);
    chartPortfolio->setFocusPolicy(Qt::NoFocus); // nothing to do with keys: Tab goes round the buttons
    chartPortfolio->setAccessibleName("Distribution");
    chartPortfolio->setRenderHint(QPainter::Antialiasing);
    // A graphics view gets its mouse events on the viewport, so a filter on the view itself would
    // miss the double-click that eventFilter waits for.
    chartPortfolio->viewport()->installEventFilter(this);
    QChart* chart = chartPortfolio->chart();
    chart->legend()->hide(); // TPieLegend draws it
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    QLinearGradient background(0, 0, 0, 1);
    // In this mode 0 and 1 mean the edges of the painted shape, so the gradient spans the chart
    // whatever its size.
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, QColor(0x80, 0x80, 0x80)); // grey at the top
    background.setColorAt(1, QColor(0xC0, 0xC0, 0xC0)); // silver at the bottom
    chart->setBackgroundBrush(background);
    pieSeries = new QPieSeries(chart);
    AddPieSeries(*chart, *pieSeries);
    // The legend and the marks are drawn by objects of their own on this chart. They are made once
    // here and filled again by each FillChart.
    legend_ = std::make_unique<TPieLegend>(*chart, false);
    marks_ = std::make_unique<TPieMarks>(*chart);
}

// The buttons stand 32 apart and are 33 high, so neighbours share a pixel row, with a gap before
// Export. The last one ends at 425, level with the foot of the chart (184 + 241).
void TfrmDisplayResults::CreateButtons() {
    bitOK = AddButton(page_, "bitOK", "&OK", {401, 187, 80, 33}, HelpTopics::ResultsWindow);
    bitOK->setIcon(StandardIcon(QStyle::SP_DialogOkButton));
    bitOK->setDefault(true); // Enter; Escape closes the dialog as well
    bitNotes = AddButton(page_, "bitNotes", "&Notes", {401, 219, 80, 33}, HelpTopics::ResultsWindow);
    bitLimits = AddButton(page_, "bitLimits", "&Limits...", {401, 251, 80, 33}, HelpTopics::ReturnLimits);
    bitLimits->setToolTip("What limits the return");
    bitExport = AddButton(page_, "bitExport", "E&xport...", {401, 296, 80, 33}, HelpTopics::ResultsWindow);
    bitExport->setToolTip("Save the results as a table for a spreadsheet");
    bitPrint = AddButton(page_, "bitPrint", "&Print", {401, 328, 80, 33}, HelpTopics::Print);
    bitPreview = AddButton(page_, "bitPreview", "Pre&view", {401, 360, 80, 33}, HelpTopics::Preview);
    bitHelp = AddButton(page_, "bitHelp", "&Help", {401, 392, 80, 33}, HelpTopics::ResultsWindow);
    bitHelp->setIcon(StandardIcon(QStyle::SP_DialogHelpButton));
    bitDisclaimer = AddButton(page_, "bitDisclaimer", "&Disclaimer", {8, 432, 89, 25}, HelpTopics::Disclaimer);
    auto* warning = new TAlertPicture("This analysis is not professional investment advice.", page_);
    warning->move(104, 436);
    warning->show();
    auto* sentence = new QLabel("This analysis is not professional investment advice.  See Disclaimer.", page_);
    sentence->move(126, 437);
    sentence->adjustSize();

    connect(bitOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bitNotes, &QPushButton::clicked, this, &TfrmDisplayResults::bitNotesClick);
    connect(bitLimits, &QPushButton::clicked, this, &TfrmDisplayResults::bitLimitsClick);
    connect(bitExport, &QPushButton::clicked, this, &TfrmDisplayResults::bitExportClick);
    connect(bitPrint, &QPushButton::clicked, this, &TfrmDisplayResults::bitPrintClick);
    connect(bitPreview, &QPushButton::clicked, this, &TfrmDisplayResults::bitPreviewClick);
    connect(bitHelp, &QPushButton::clicked, this, &TfrmDisplayResults::bitHelpClick);
    connect(bitDisclaimer, &QPushButton::clicked, this, &TfrmDisplayResults::bitDisclaimerClick);
}

// Show always fills; an activation fills only if the window was deactivated since the last fill.
// Every event still goes on to QDialog.
bool TfrmDisplayResults::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        FormActivate();
        break;
    case QEvent::WindowActivate:
        // The first activation follows the show, which has just filled the window; a fill of a
        // thousand funds takes tens of milliseconds.
        if (!filledSinceActive_) {
            FormActivate();
        }
        break;
    case QEvent::WindowDeactivate:
        // Clearing the flag here makes the next activation fill the window again.
        filledSinceActive_ = false;
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

// Returning true ends the double-click here, so the chart view does not handle it as well.
// Everything else is passed on.
bool TfrmDisplayResults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chartPortfolio->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        chartPortfolioDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDisplayResults::FormActivate() {
    // The window can be shown or activated before it has an optimizer; it then stays empty and the
    // flag is left alone.
    if (Optimizer == nullptr) {
        return;
    }
    filledSinceActive_ = true;
    FillResults();
    setWindowTitle("Kestova! Results");
    PlaceUnderHeader(*hdrDetails, *lstDetails);
}

void TfrmDisplayResults::FillResults() {
    const TResultTexts texts = ResultTextsOf(*Optimizer, ThousandsSeparator());
    lblGoal->setText(ToQString(texts.Goal));
    lblReturn->setText(ToQString(texts.Return));
    lblAmount->setText(ToQString(texts.Amount));
    lblActualStocks->setText(ToQString(texts.ActualStocks));
    lblActualBonds->setText(ToQString(texts.ActualBonds));
    lblActualCash->setText(ToQString(texts.ActualCash));
    lblDesiredStocks->setText(ToQString(texts.DesiredStocks));
    lblDesiredBonds->setText(ToQString(texts.DesiredBonds));
    lblDesiredCash->setText(ToQString(texts.DesiredCash));

    const bool hasNotes = !Optimizer->Notes.empty();
    bitNotes->setEnabled(hasNotes);
    chartPortfolio->setToolTip(hasNotes ? ChartHint : QString());

    // The chart and the list are both filled from this one result, so they hold the same funds and
    // the same amounts.
    const std::vector<TShownFund> shown = ShownFunds(*Optimizer, ThousandsSeparator());
    FillChart(shown);
    std::vector<TListRowTexts> rows;
    rows.reserve(shown.size());
    for (const TShownFund& fund : shown) {
        rows.push_back({ToQString(fund.Name), {ToQString(fund.AmountText)}, false});
    }
    lstDetails->Fill(std::move(rows));
    // Must run before FillPlan, because the plan panel goes below the caps line and looks at
    // lblCaps to find its place.
    FillCaps();
    if (Optimizer->HasHoldings) {
        FillPlan();
    }
}

void TfrmDisplayResults::FillCaps() {
    const std::vector<TCapText> caps = CapTextsOf(*Optimizer);
    // Without caps the label is never made, and PageHeight leaves out its line.
    if (caps.empty()) {
        return;
    }
    QStringList texts;
    for (const TCapText& cap : caps) {
        texts << ToQString(cap.Label + ": " + cap.Cap + " (" + cap.Reached + ")");
    }
    // Made on the first fill only; later fills just replace the text, so the page is not enlarged
    // again.
    if (lblCaps == nullptr) {
        lblCaps =
            AddLabel(page_, {}, {8, ClientHeight, ClientWidth - 16, CapsHeight}, Qt::AlignLeft | Qt::AlignVCenter);
        lblCaps->setObjectName("lblCaps");
        // A child added to a window that is already visible stays hidden until it is shown
        // explicitly.
        lblCaps->show();
        // lblCaps is set by now, so PageHeight counts it: 466 + 22 = 488 without a plan.
        ResizeScrollingPage(*this, *page_, {ClientWidth, PageHeight()});
    }
    lblCaps->setText(texts.join("     "));
    lblCaps->setAccessibleName(texts.join(". "));
}

// Judges by which optional parts exist, so call it only after the new part has been assigned. The
// 8 is the margin under the plan panel.
int TfrmDisplayResults::PageHeight() const {
    return ClientHeight + (lblCaps != nullptr ? CapsHeight : 0) + (grpPlan != nullptr ? TPlanPanel::Height + 8 : 0);
}

void TfrmDisplayResults::FillPlan() {
    // The place is decided once, when the panel is made: at 488 with a caps line, at 466 without.
    // Later fills change only its contents.
    if (grpPlan == nullptr) {
        grpPlan = new TPlanPanel(page_);
        grpPlan->setGeometry(8, ClientHeight + (lblCaps != nullptr ? CapsHeight : 0), ClientWidth - 16,
                             TPlanPanel::Height);
        grpPlan->show();
        ResizeScrollingPage(*this, *page_, {ClientWidth, PageHeight()});
    }
    grpPlan->Fill(PlanOf(*Optimizer), Optimizer->Portfolio.Goal);
}

// The steps depend on each other. The margins and the layout settle the pie's size, which decides
// the slices drawn; the filled legend tells how far right it reaches, which decides where the pie
// goes; the marks come last because they must fit around both.
void TfrmDisplayResults::FillChart(const std::vector<TShownFund>& shown) {
    QChart* chart = chartPortfolio->chart();
    const QSizeF size = chart->size();
    // The margins scale with the chart and are cut to whole pixels: 380 by 242 gives 7 at the
    // sides and 36 above and below.
    chart->setMargins(QMargins(int(size.width() * 0.02), int(size.height() * 0.15), int(size.width() * 0.02),
                               int(size.height() * 0.15)));
    const std::vector<TPieSlice> slices = PieSlicesOf(shown, TPieMark::Share);
    chart->layout()->activate(); // the pie's size, which tells the slices too thin to see apart
    const QPointF legendAt(LegendLeft, size.height() * LegendTop);
    // The lines that fit below the legend's starting point limit the entries, and the choice is
    // then used for both the series and the legend so that they agree.
    const TLegendChoice choice = ChooseLegendEntries(slices, legend_->Lines(legendAt), PieColourCount);
    const TDrawnSlices drawn = FillPieSeries(*pieSeries, slices, choice, ColourPieSlice, PieRadius(*chart, *pieSeries));
    // Activated again so that the plot area read below reflects the series just filled.
    chart->layout()->activate();
    legend_->Fill(*pieSeries, drawn, slices, choice, legendAt);
    const QRectF plot = chart->plotArea();
    // The position is a fraction of the plot's width. With the legend ending at 140 and the plot
    // running from 10 to 370, the middle of the free room is 255, which is 245 into a width of
    // 360, about 0.68.
    pieSeries->setHorizontalPosition(((legend_->Right() + plot.right()) / 2 - plot.left()) / plot.width());
    const QRectF inside = QRectF(QPointF(0, 0), size).adjusted(MarkMargin, MarkMargin, -MarkMargin, -MarkMargin);
    marks_->Fill(*pieSeries, drawn, slices, TMarkRoom{inside, legend_->Bounds(), 0});
}

void TfrmDisplayResults::ShowNotesWindow() {
    ShowNotes(this, Optimizer->Notes);
    FormActivate(); // the window is active again, whether or not the platform says so
}

void TfrmDisplayResults::bitNotesClick() { ShowNotesWindow(); }

void TfrmDisplayResults::chartPortfolioDblClick() {
    // The button is disabled when there are no notes, but the chart can still be double-clicked,
    // so this path has to test for itself.
    if (!Optimizer->Notes.empty()) {
        ShowNotesWindow();
    }
}

void TfrmDisplayResults::bitLimitsClick() {
    ShowReturnLimits(this, *Optimizer, messages_);
    FormActivate();
}

void TfrmDisplayResults::bitExportClick() {
    std::ostringstream table;
    // The whole table is built in memory with the same writer that other callers of
    // PrintResultsCsv use, and is handed over as one string.
    PrintResultsCsv(table, *Optimizer);
    ExportTable(this, messages_, "Export Results", SuggestedTablePath(CurrentFile, "results"), table.str());
}

void TfrmDisplayResults::bitPreviewClick() {
    // Without a report instance the click does nothing.
    if (TfrmReport* report = TfrmReport::Instance()) {
        FillReport(*report, *Optimizer);
        report->Preview(this);
        FormActivate();
    }
}

void TfrmDisplayResults::bitPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    TfrmReport* report = TfrmReport::Instance();
    // The report is tested first, so no print dialog appears when there is nothing to print with.
    // The report is filled only once the dialog has returned true; otherwise nothing is changed or
    // printed.
    if (report != nullptr && TPrintDialog::Execute(printer, this)) {
        FillReport(*report, *Optimizer);
        report->Print(printer);
    }
}

void TfrmDisplayResults::bitDisclaimerClick() { HelpRequest::Show(this, HelpTopics::Disclaimer); }

void TfrmDisplayResults::bitHelpClick() { HelpRequest::Show(this, HelpTopics::ResultsWindow); }

void ShowResults(QWidget* owner, const TPortfolioOptimizer& optimizer) {
    TfrmDisplayResults window(owner);
    // Only a pointer is kept, which is enough because exec returns only after the window has
    // closed. It must be set before exec, since the Show event fills the window from it.
    window.Optimizer = &optimizer;
    CentreOnScreen(window);
    window.exec();
}
