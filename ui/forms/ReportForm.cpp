#include "forms/ReportForm.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "forms/ReportPage.h"

namespace {

TfrmReport* instance = nullptr;

// US Letter, portrait, half an inch all round.
QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                       QPageLayout::Millimeter);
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
