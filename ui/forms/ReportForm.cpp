#include "forms/ReportForm.h"

#include <algorithm>

#include <QAction>
#include <QBuffer>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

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

// The preview opens large enough to read the page: most of the screen's height, the page as wide
// as the window. Nothing of it is remembered from one preview to the next.
void OpenLarge(QPrintPreviewDialog& preview) {
    const QScreen* screen = preview.screen() != nullptr ? preview.screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect room = screen->availableGeometry();
        const int height = room.height() * 9 / 10;
        const int width = std::min(room.width() * 9 / 10, height * 4 / 5);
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
