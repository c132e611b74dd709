// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/ReportForm.h"

#include <algorithm>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

#include "forms/ReportPage.h"
#include "platform/HelpKey.h"
#include "portfolio/HelpTopics.h"

namespace {

TfrmReport* instance = nullptr;

// US Letter, portrait, half an inch all round.
QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                       QPageLayout::Millimeter);
}

// The report is one portrait page on Letter: the tool bar's buttons for turning the page, for
// paging and for the ways of laying out several pages have nothing to do, and without them the
// rest (zoom, page setup, print) fits a small screen whole, also at twice the scale.
void LeaveOutPageButtons(QPrintPreviewDialog& preview) {
    // Known by their captions, as the dialog names them in the user's language.
    QStringList unneeded;
    for (const char* caption : {"Portrait", "Landscape", "First page", "Previous page", "Next page", "Last page",
                                "Show single page", "Show facing pages", "Show overview of all pages"}) {
        unneeded << QCoreApplication::translate("QPrintPreviewDialog", caption);
    }
    for (QToolBar* bar : preview.findChildren<QToolBar*>()) {
        QAction* before = nullptr; // two separators in a row show as one gap
        for (QAction* action : bar->actions()) {
            // The page number's field and its "/ N" stand together in a widget of their own (the
            // zoom box, which has a field too, stays).
            const QWidget* widget = bar->widgetForAction(action);
            const bool pageNumber = widget != nullptr && qobject_cast<const QComboBox*>(widget) == nullptr &&
                                    widget->findChild<QLineEdit*>() != nullptr;
            if (unneeded.contains(action->text()) || pageNumber ||
                (action->isSeparator() && before != nullptr && before->isSeparator())) {
                action->setVisible(false);
            } else {
                before = action;
            }
        }
    }
}

// The preview opens large enough to read the page: most of the screen's height, the page as wide
// as the window, and never narrower than its tool bar. Nothing of it is remembered from one
// preview to the next.
void OpenLarge(QPrintPreviewDialog& preview) {
    LeaveOutPageButtons(preview);
    const QScreen* screen = preview.screen() != nullptr ? preview.screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect room = screen->availableGeometry();
        const int height = room.height() * 9 / 10;
        int toolBar = 0;
        for (const QToolBar* bar : preview.findChildren<QToolBar*>()) {
            toolBar = std::max(toolBar, bar->sizeHint().width());
        }
        const int width = std::min(room.width() * 9 / 10, std::max(height * 4 / 5, toolBar));
        preview.resize(width, height);
        QRect frame = preview.frameGeometry();
        frame.moveCenter(room.center());
        preview.move(frame.topLeft());
    }
    // Through the dialog's own action, so that its tool bar shows the choice.
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->objectName() == "fitWidthAction") {
            action->trigger();
        }
    }
}

} // namespace

TfrmReport::TfrmReport() { instance = this; }

TfrmReport::~TfrmReport() {
    if (instance == this) {
        instance = nullptr;
    }
}

TfrmReport* TfrmReport::Instance() { return instance; }

bool TfrmReport::Render(QPagedPaintDevice& device) {
    device.setPageLayout(ReportPageLayout());
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    DrawReportPage(painter, Content);
    return painter.end();
}

void TfrmReport::Preview(QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    QPrintPreviewDialog preview(&printer, owner);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [this](QPrinter* target) { Render(*target); });
    OpenLarge(preview);
    InstallHelpKey(preview, HelpTopics::Preview);
    preview.exec();
}

void TfrmReport::Print(QPrinter& printer) { Render(printer); }

QByteArray TfrmReport::PdfDocument() {
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QString::fromStdString(Content.ProgramName));
        writer.setTitle(QString::fromStdString(Content.PortfolioName));
        if (!Render(writer)) {
            return {};
        }
    }
    return document.startsWith("%PDF-") ? document : QByteArray();
}

TReplaceResult TfrmReport::WritePdf(const QString& path) {
    const QByteArray document = PdfDocument();
    if (document.isEmpty()) {
        return {TReplaceOutcome::NotSaved, "Cannot draw the report"};
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(document.constData()),
                                              std::size_t(document.size()));
    return ReplaceFile(path.toStdString(), bytes, TStreamTargets::WriteInto);
}

void FillReport(TfrmReport& report, const TPortfolioOptimizer& optimizer) {
    QLocale locale;
    QDate today = QDate::currentDate();
    TReportDate date{locale.monthName(today.month(), QLocale::LongFormat).toStdString(), today.day(), today.year()};
    FillReport(report.Content, optimizer, date, locale.groupSeparator().toStdString());
}
