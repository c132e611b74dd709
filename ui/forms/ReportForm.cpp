#include "forms/ReportForm.h"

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

bool TfrmReport::WritePdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setCreator(QString::fromStdString(Content.ProgramName));
    writer.setTitle(QString::fromStdString(Content.PortfolioName));
    return Render(writer);
}

void FillReport(TfrmReport& report, const TPortfolioOptimizer& optimizer) {
    QLocale locale;
    QDate today = QDate::currentDate();
    TReportDate date{locale.monthName(today.month(), QLocale::LongFormat).toStdString(), today.day(), today.year()};
    FillReport(report.Content, optimizer, date, locale.groupSeparator().toStdString());
}
