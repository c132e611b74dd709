// SPDX-License-Identifier: GPL-3.0-or-later
// The printed report as written to PDF and read back with pdftotext -bbox: the pie's marks keep
// their shares whole, inside the chart's frame, off the legend and off each other, on both sides of
// the pie; the slices are outlined; the split figures end before their captions.
#include <algorithm>
#include <vector>

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

#include "SolvedOptimizer.h"
#include "forms/ReportChart.h"
#include "forms/ReportForm.h"

namespace {

using TFunds = std::vector<std::pair<std::string, Extended>>;

constexpr QChar Ellipsis(0x2026);

// A word of the PDF's text and its box in points.
struct TWord {
    QString Text;
    QRectF Box;
};

std::vector<TWord> PdfWords(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-bbox", pdf, "-"});
    process.waitForFinished();
    QXmlStreamReader xml(process.readAllStandardOutput());
    std::vector<TWord> words;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QPointF topLeft(a.value("xMin").toDouble(), a.value("yMin").toDouble());
            const QPointF bottomRight(a.value("xMax").toDouble(), a.value("yMax").toDouble());
            words.push_back({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

std::vector<TPieSlice> Slices(const TFunds& funds) {
    TSolvedOptimizer solved(funds);
    TfrmReport report;
    FillReport(report, solved.Optimizer);
    return report.Content.Slices;
}

// The chart's place on the test's page, in points (1/72 inch) as the PDF and pdftotext count.
const QRectF ChartFrame(36.0, 120.0, 516.8, 216.9);

} // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        QVERIFY(folder_.isValid());
    }

    // Long names beside large and small slices on both sides of the pie, and many thin slices
    // whose marks must stand apart.
    void marksKeepTheirSharesWhole_data() {
        QTest::addColumn<TFunds>("funds");
        QTest::addColumn<bool>("roomForNames"); // every name fits whole
        QTest::newRow("a long name each side")
            << TFunds{{"Westfield Small Cap Value Fund", 7500.0L}, {"Money Market Reserve Fund Inc", 2500.0L}} << false;
        QTest::newRow("long names all round") << TFunds{{"Westfield Small Cap Value Fund", 3000.0L},
                                                        {"Money Market Reserve Fund Inc", 1200.0L},
                                                        {"International Growth Equities", 2500.0L},
                                                        {"Short-Term Treasury Portfolio", 800.0L},
                                                        {"High Yield Corporate Bond Fund", 2500.0L}}
                                              << false;
        QTest::newRow("many thin slices")
            << TFunds{{"Blue Chip Equity Fund", 8000.0L},    {"Treasury Money Market", 300.0L},
                      {"Tax-Exempt Municipal Bond", 250.0L}, {"Emerging Markets Index", 200.0L},
                      {"Real Estate Securities", 150.0L},    {"Global Natural Resources", 120.0L},
                      {"Inflation-Protected Bonds", 100.0L}, {"Small Cap Growth Portfolio", 90.0L},
                      {"Dividend Income Shares", 80.0L},     {"Asia Pacific Opportunity", 70.0L}}
            << false;
        QTest::newRow("short names stay whole")
            << TFunds{{"Blue Chip Equity", 11146.0L}, {"High Yield Bond", 14118.0L}, {"Treasury Money Market", 4737.0L}}
            << true;
    }

    void marksKeepTheirSharesWhole() {
        QFETCH(TFunds, funds);
        QFETCH(bool, roomForNames);
        const std::vector<TPieSlice> slices = Slices(funds);
        const QString pdf = folder_.filePath(QString(QTest::currentDataTag()).replace(' ', '-') + ".pdf");
        TReportChartLayout layout;
        {
            QPdfWriter writer(pdf);
            // Device coordinates are points from the paper's corner, as pdftotext reports them.
            writer.setResolution(72);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            layout = DrawReportChart(painter, ChartFrame, slices);
        }
        QCOMPARE(layout.Marks.size(), qsizetype(slices.size()));
        const std::vector<TWord> words = PdfWords(pdf);
        for (std::size_t i = 0; i < slices.size(); ++i) {
            const QString name = QString::fromStdString(slices[i].Label);
            const QString share = QString::fromStdString(slices[i].Share);
            const QString mark = layout.Marks[qsizetype(i)];
            const QString why = QString("mark \"%1\" of %2 %3").arg(mark, name, share);
            // The share whole at the end; before it the name, or its beginning and an ellipsis.
            QVERIFY2(mark == share || mark.endsWith(" " + share), qPrintable(why));
            QString shown = mark.chopped(share.size()).trimmed();
            if (shown.endsWith(Ellipsis)) {
                shown.chop(1);
                QVERIFY2(!shown.isEmpty() && name.startsWith(shown), qPrintable(why));
            } else {
                QVERIFY2(shown.isEmpty() || shown == name, qPrintable(why));
            }
            if (roomForNames) {
                QCOMPARE(mark, name + " " + share);
            }
            const QRectF box = layout.MarkBoxes[i];
            QVERIFY2(ChartFrame.contains(box), qPrintable(why));
            QVERIFY2(!box.intersects(layout.Legend), qPrintable(why));
            for (std::size_t j = 0; j < i; ++j) {
                QVERIFY2(!box.intersects(layout.MarkBoxes[j]),
                         qPrintable(why + " meets " + layout.Marks[qsizetype(j)]));
            }
            // The PDF holds the share as a word of its own, inside the frame and off the legend.
            const auto found = std::find_if(words.begin(), words.end(), [&](const TWord& word) {
                return word.Text == share && box.adjusted(-1, -1, 1, 1).contains(word.Box.center());
            });
            QVERIFY2(found != words.end(), qPrintable(why + " is not in the PDF"));
            QVERIFY2(ChartFrame.contains(found->Box), qPrintable(why));
            QVERIFY2(!found->Box.intersects(layout.Legend), qPrintable(why));
        }
    }

    // 203 funds: the Details box shows whole lines only, inside its frame, in step (each amount on
    // its fund's line), and its last line says how many funds and how much money it leaves out.
    void detailsSayWhatTheyLeaveOut() {
        TFunds funds;
        Extended total = 0;
        for (int i = 0; i < 201; ++i) {
            funds.push_back({"International Dividend Growth Fund " + std::to_string(i), Extended(100 + i)});
        }
        funds.push_back({"Large A", 300000.0L});
        funds.push_back({"Large B", 200000.0L});
        TSolvedOptimizer solved(funds);
        TfrmReport report;
        FillReport(report, solved.Optimizer);
        const QString pdf = folder_.filePath("details.pdf");
        QVERIFY(report.WritePdf(pdf).Outcome == TReplaceOutcome::Replaced);
        const std::vector<TWord> words = PdfWords(pdf);
        // The box on the page, in points: the page margin, the detail band, then the box's place.
        const double mm = 72.0 / 25.4;
        const QRectF box(mm * (12.7 + 6.3), mm * (12.7 + 32.0 + 137.6), mm * (61.4 + 23.5 - 6.3), mm * 51.9);
        std::vector<TWord> inside;
        for (const TWord& word : words) {
            if (box.adjusted(0, 0, 0, mm * 4).contains(word.Box.center())) {
                inside.push_back(word);
            }
        }
        QVERIFY(!inside.empty());
        for (const TWord& word : inside) {
            QVERIFY2(word.Box.bottom() <= box.bottom() + 0.5, qPrintable(word.Text)); // no line cut in half
        }
        // Lines by their baseline: a name (or "and N more") and an amount on each.
        std::vector<double> bottoms;
        for (const TWord& word : inside) {
            if (std::none_of(bottoms.begin(), bottoms.end(),
                             [&](double b) { return std::abs(b - word.Box.bottom()) < 1; })) {
                bottoms.push_back(word.Box.bottom());
            }
        }
        std::sort(bottoms.begin(), bottoms.end());
        auto lineText = [&](double bottom) {
            QStringList line;
            for (const TWord& word : inside) {
                if (std::abs(word.Box.bottom() - bottom) < 1) {
                    line << word.Text;
                }
            }
            return line;
        };
        const std::size_t shown = bottoms.size() - 1;
        QVERIFY(shown >= 5);
        for (std::size_t i = 0; i < shown; ++i) {
            QVERIFY2(lineText(bottoms[i]).last().startsWith('$'), qPrintable(lineText(bottoms[i]).join(' ')));
        }
        Extended leftOut = 0;
        for (std::size_t i = shown; i < funds.size(); ++i) {
            leftOut += funds[i].second;
        }
        total = leftOut;
        const QString expected = QString("and %1 more $%2")
                                     .arg(funds.size() - shown)
                                     .arg(QLocale::system().toString(qlonglong(std::llround(double(total)))));
        QCOMPARE(lineText(bottoms.back()).join(' '), expected);
    }

    // Notes taller than their box show the whole lines that fit, the last ending in an ellipsis.
    void notesTooLongEndInAnEllipsis() {
        TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
        QStringList sentences;
        for (int i = 0; i < 40; ++i) {
            sentences << QString("Sentence %1 of a note that goes on.").arg(i);
        }
        solved.Optimizer.Notes = {sentences.join(' ').toStdString()};
        TfrmReport report;
        FillReport(report, solved.Optimizer);
        const QString pdf = folder_.filePath("notes.pdf");
        QVERIFY(report.WritePdf(pdf).Outcome == TReplaceOutcome::Replaced);
        const double mm = 72.0 / 25.4;
        const QRectF box(mm * (12.7 + 93.1), mm * (12.7 + 32.0 + 128.6), mm * 93.4, mm * 60.9);
        std::vector<TWord> inside;
        for (const TWord& word : PdfWords(pdf)) {
            if (box.adjusted(0, 0, 0, mm * 4).contains(word.Box.center())) {
                inside.push_back(word);
            }
        }
        QVERIFY(inside.size() > 20);
        for (const TWord& word : inside) {
            QVERIFY2(word.Box.bottom() <= box.bottom() + 0.5, qPrintable(word.Text)); // no line cut in half
        }
        QVERIFY2(inside.back().Text.endsWith(Ellipsis), qPrintable(inside.back().Text));
        QVERIFY(!inside.back().Text.contains("39"));
    }

    // Two halves, one hatched in rising and one in level lines: only an outline draws the
    // diameter between them, a dark line down the middle of the pie that no hatch or frame makes.
    void everySliceIsOutlined() {
        QImage image(700, 290, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawReportChart(painter, QRectF(image.rect()), Slices({{"Alpha", 5000.0L}, {"Beta", 5000.0L}}));
        }
        int longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            int run = 0;
            for (int y = 0; y < image.height(); ++y) {
                run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        QVERIFY2(longest > image.height() / 2, qPrintable(QString::number(longest)));
    }

    // "100.0%" in bold ends before "Stocks", on the actual and on the desired side.
    void splitFiguresEndBeforeTheirCaptions() {
        TSolvedOptimizer solved({{"Alpha", 3000.0L}, {"Beta", 1000.0L}});
        solved.Optimizer.ActualStocks = 100.0L;
        solved.Optimizer.ActualBonds = 0.0L;
        solved.Optimizer.Portfolio.Goal.Stocks = 100.0L;
        solved.Optimizer.Portfolio.Goal.Bonds = 0.0L;
        TfrmReport report;
        FillReport(report, solved.Optimizer);
        const QString pdf = folder_.filePath("splits.pdf");
        QVERIFY(report.WritePdf(pdf).Outcome == TReplaceOutcome::Replaced);
        const std::vector<TWord> words = PdfWords(pdf);
        int pairs = 0;
        for (const TWord& figure : words) {
            if (figure.Text != "100.0%") {
                continue;
            }
            // The caption that follows the figure on its line.
            const TWord* caption = nullptr;
            for (const TWord& word : words) {
                const bool sameLine = std::abs(word.Box.bottom() - figure.Box.bottom()) < 1.0;
                if (sameLine && word.Box.center().x() > figure.Box.center().x() &&
                    (caption == nullptr || word.Box.left() < caption->Box.left())) {
                    caption = &word;
                }
            }
            QVERIFY(caption != nullptr);
            QCOMPARE(caption->Text, QString("Stocks"));
            ++pairs;
            QVERIFY2(figure.Box.right() + 2.0 < caption->Box.left(),
                     qPrintable(QString("100.0% ends at %1, Stocks starts at %2")
                                    .arg(figure.Box.right())
                                    .arg(caption->Box.left())));
        }
        QCOMPARE(pairs, 2);
    }
};

QTEST_MAIN(ReportPdfTest)
#include "ReportPdfTest.moc"
