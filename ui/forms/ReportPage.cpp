// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/ReportPage.h"

#include <array>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "forms/ReportChart.h"
#include "platform/QtText.h"

namespace {

// Lays out one report page by converting millimetre places within a band into device dots and
// drawing labels, frames, wrapped text and a chart there. DrawReportPage wraps the painter in one
// TBandPainter and hands it to the title, detail and footer functions in turn. Each of these calls
// StartBand before it draws, because the band's top is state that later calls add to their own
// top. Inside a band the order of drawing matters too: a heading erases part of the frame line
// under it, so the frame has to be there first. Text is measured against the painter's own device,
// so cuts and wraps follow the resolution really drawn on.
constexpr double PrintableHeight = 254.0;
constexpr double TitleBandTop = 0.0;
constexpr double DetailBandTop = 32.0;
constexpr double FooterBandHeight = 29.6;
// Counted up from the bottom edge: 254.0 - 29.6 = 224.4. The detail band starts at 32.0 and its
// lowest frames end 191.6 below that, at 223.6, so they stop just short of the footer. Making a
// detail frame taller by more than 0.8 would run it into the footer's band.
constexpr double FooterBandTop = PrintableHeight - FooterBandHeight;
constexpr double FrameLineWidth = 0.25;
constexpr double ChartFrameWidth = 0.5; // two screen pixels
constexpr double LineHeight = 5.3;      // of a 12 pt label
constexpr double SplitGap = 1.5;        // between a split's figure and its caption

// The size is in points, which Qt scales by the device's resolution, so text keeps its proportion
// to the millimetre boxes on a screen preview, a printer and a PDF alike.
QFont ReportFont(double points, bool bold = false) {
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

class TBandPainter {
public:
    // The scale is read once here, so the painter must already be active on its device. The
    // horizontal resolution serves both directions: at 300 dots per inch a millimetre is about
    // 11.81 dots.
    explicit TBandPainter(QPainter& painter) : painter_(painter), dotsPerMm_(painter.device()->logicalDpiX() / 25.4) {}

    void StartBand(double top) { top_ = top; }

    // Only the vertical place depends on the band. With the detail band at 32.0, a top of 5.6 lies
    // 37.6 mm down the printable area, about 444 dots at 300 dots per inch.
    QRectF Rect(double left, double top, double width, double height) const {
        return QRectF(left * dotsPerMm_, (top_ + top) * dotsPerMm_, width * dotsPerMm_, height * dotsPerMm_);
    }

    // A label; a width of 0 takes the width of its text.
    void Label(const QString& text, double left, double top, double width, const QFont& font,
               Qt::Alignment align = Qt::AlignLeft, double height = LineHeight) {
        painter_.setFont(font);
        // Measured with the same font and device as the drawing, then turned back into millimetres
        // because Rect multiplies by the scale again. With such a width the box is exactly as wide
        // as the text, so the alignment makes no difference.
        if (width == 0) {
            width = QFontMetricsF(font, painter_.device()).horizontalAdvance(text) / dotsPerMm_;
        }
        painter_.setPen(Qt::black);
        // TextDontClip lets a text larger than its box run over the edge instead of being cut, so
        // the height given here need not match the font exactly.
        painter_.drawText(Rect(left, top, width, height), int(align | Qt::AlignTop) | Qt::TextDontClip, text);
    }

    // A label of one line, cut with an ellipsis where it is wider than width.
    void ElidedLabel(const QString& text, double left, double top, double width, const QFont& font,
                     Qt::Alignment align) {
        const QString shown =
            QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideRight, width * dotsPerMm_);
        Label(shown, left, top, width, font, align, 4.0);
    }

    // A heading with an opaque white ground that interrupts the frame line behind it.
    void Heading(const QString& text, double left, double top) {
        QFont font = ReportFont(12, true);
        double width = QFontMetricsF(font, painter_.device()).horizontalAdvance(text) / dotsPerMm_;
        // Call this after Frame, or the line would be drawn through the words. In the overview the
        // frame's top is at 5.6 and the white ground reaches from 3.4 to 8.7, so it covers the
        // line. The blanks at both ends of the heading texts are measured as well and keep the
        // line off the letters.
        painter_.fillRect(Rect(left, top, width, LineHeight), Qt::white);
        Label(text, left, top, width, font);
    }

    // The pen is centred on the rectangle's edge, so half the line's width falls outside the given
    // size. Without a brush the inside stays untouched, which lets a frame be drawn over finished
    // content.
    void Frame(double left, double top, double width, double height, double lineWidth = FrameLineWidth) {
        painter_.setPen(QPen(Qt::black, lineWidth * dotsPerMm_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(Rect(left, top, width, height));
    }

    // A box of fixed size: its text wraps at the box's width; a text taller than the box shows the
    // whole lines that fit and ends in an ellipsis, so that a cut is never taken for the end.
    void TextBox(const QString& text, double left, double top, double width, double height, const QFont& font,
                 Qt::Alignment align = Qt::AlignLeft) {
        QRectF box = Rect(left, top, width, height);
        QTextDocument document;
        // The layout has to measure for the target device. With the screen's metrics the lines
        // would break, and their heights add up, in other units than box, which is in the
        // painter's dots.
        document.documentLayout()->setPaintDevice(painter_.device());
        document.setDefaultFont(font);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(option);
        document.setDocumentMargin(0);
        document.setPlainText(text);
        document.setTextWidth(box.width());
        // Skipped when the whole text fits. Otherwise each round cuts at the last blank before the
        // previous cut and tries again, since the ellipsis itself can push the last word onto
        // another line. If the first line that does not fit starts at 40, the search for a blank
        // runs back from 39.
        for (qsizetype end = FittingEnd(document, box.height()); end < text.size();) {
            // The lower bound of 0 matters because QString counts a negative start from the end of
            // the text, which would find a blank behind the cut.
            end = text.lastIndexOf(' ', std::max<qsizetype>(end - 1, 0));
            // No blank is left to cut at, as with one very long word. The document keeps the text
            // of the last attempt, and the clipping in drawContents holds it to the box.
            if (end <= 0) {
                break;
            }
            document.setPlainText(text.left(end).trimmed() + QChar(0x2026));
            if (document.size().height() <= box.height()) {
                break;
            }
        }
        // The translation and the clip set by drawContents would otherwise carry over to
        // everything drawn afterwards.
        painter_.save();
        painter_.translate(box.topLeft());
        document.drawContents(&painter_, QRectF(QPointF(0, 0), box.size()));
        painter_.restore();
    }

    // Where the text of the laid-out document stops fitting into the height: the position of the
    // first character of the first line that does not fit whole, or the text's length.
    static qsizetype FittingEnd(const QTextDocument& document, double height) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            const double blockTop = document.documentLayout()->blockBoundingRect(block).top();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                // A line's y counts from its own block, so the block's top is added to compare it
                // with the height of the whole document.
                if (blockTop + line.y() + line.height() > height) {
                    return block.position() + line.textStart();
                }
            }
        }
        // QTextDocument counts a closing paragraph separator that is not in the text. An empty
        // text thus gives 1 - 1 = 0, equal to its size, and TextBox leaves it alone.
        return document.characterCount() - 1;
    }

    // The Details box: one fund a line, its name shortened to the name column, as many whole lines
    // as the box's height holds on this device; the last says what the box leaves out.
    void DetailLines(const TReportContent& content, double top, double height) {
        constexpr double NamesLeft = 6.3;
        constexpr double NamesWidth = 53.2;
        constexpr double AmountsLeft = 61.4;
        constexpr double AmountsWidth = 23.5;
        const QFont font = ReportFont(10);
        const QFontMetricsF metrics(font, painter_.device());
        const double lineHeight = metrics.lineSpacing() / dotsPerMm_;
        // The last line needs only the font's height, without the spacing to a next one, hence the
        // 1 added after the division. For a box of 51.9, a font height of 4.0 and a spacing of
        // 4.2, 47.9 / 4.2 gives 11 whole steps and so 12 lines. A box too low for one line gives
        // 0, and the maximum keeps a negative number out of the unsigned conversion.
        const auto room =
            std::size_t(std::max(0.0, std::floor((height - metrics.height() / dotsPerMm_) / lineHeight) + 1));
        const TDetailLines lines = DetailLinesFor(content, room);
        // Funds and Amounts are read in parallel, so every fund line needs an amount at the same
        // index, even if it is empty.
        for (std::size_t i = 0; i < lines.Funds.size(); ++i) {
            const double lineTop = top + lineHeight * double(i);
            const QString name = metrics.elidedText(ToQString(lines.Funds[i]), Qt::ElideRight, NamesWidth * dotsPerMm_);
            Label(name, NamesLeft, lineTop, NamesWidth, font, Qt::AlignLeft, lineHeight);
            Label(ToQString(lines.Amounts[i]), AmountsLeft, lineTop, AmountsWidth, font, Qt::AlignRight, lineHeight);
        }
    }

    // The chart may change pen, brush or clip without effect on the rest of the page. Its frame
    // comes last so that the line lies over the chart's edges.
    void Chart(const std::vector<TPieSlice>& slices, double left, double top, double width, double height) {
        painter_.save();
        DrawReportChart(painter_, Rect(left, top, width, height), slices);
        painter_.restore();
        Frame(left, top, width, height, ChartFrameWidth);
    }

private:
    // Held by reference: the painter must outlive this object and stay on the same device, as the
    // scale is not read again.
    QPainter& painter_;
    double dotsPerMm_;
    double top_ = 0;
};

// The captions are right-aligned to end at 2.1 + 29.9 = 32.0, and the values start at 36.0 with
// the width of their own text, so a long portfolio name is neither wrapped nor shortened.
void DrawTitleBand(TBandPainter& band, const TReportContent& content) {
    band.StartBand(TitleBandTop);
    band.Label(ToQString(content.ProgramName), 2.1, 2.1, 0, ReportFont(20, true), Qt::AlignLeft, 8.7);
    band.Label("Portfolio Name:", 2.1, 14.8, 29.9, ReportFont(12), Qt::AlignRight, 5.0);
    band.Label(ToQString(content.PortfolioName), 36.0, 14.8, 0, ReportFont(12, true));
    band.Label("Analysis Date:", 2.1, 21.2, 29.9, ReportFont(12), Qt::AlignRight, 5.0);
    band.Label(ToQString(content.Date), 36.0, 21.2, 0, ReportFont(12, true));
}

void DrawOverview(TBandPainter& band, const TResultTexts& results) {
    // The same three row heights stand in DrawSplit, which keeps the figures of the three boxes
    // level across the page; change them together.
    const double rows[] = {11.9, 18.3, 24.6};
    band.Frame(2.1, 5.6, 84.9, 29.4);
    band.Heading(" Overview ", 4.2, 3.4);
    band.Label("Allocation Goal:", 4.2, rows[0], 38.4, ReportFont(12), Qt::AlignRight);
    band.Label("Amount Invested:", 4.2, rows[1], 38.4, ReportFont(12), Qt::AlignRight);
    band.Label("Optimized Return:", 4.2, rows[2], 38.4, ReportFont(12, true), Qt::AlignRight);
    band.Label(ToQString(results.Goal), 44.5, rows[0], 40.5, ReportFont(12), Qt::AlignHCenter);
    band.Label(ToQString(results.Amount), 44.5, rows[1], 40.5, ReportFont(12), Qt::AlignHCenter);
    band.Label(ToQString(results.Return), 44.5, rows[2], 40.5, ReportFont(12, true), Qt::AlignHCenter);
}

// values must point to three strings in the order stocks, bonds, cash, matching the captions
// below. Everything but the figures is placed from frameLeft or from the caption's distance to
// valueLeft: with valueLeft 101.6 the caption starts at 114.3 and the figure ends at 112.8.
void DrawSplit(TBandPainter& band, const char* heading, double frameLeft, double valueLeft, const std::string* values,
               bool bold) {
    const double rows[] = {11.9, 18.3, 24.6};
    const char* classes[] = {"Stocks", "Bonds", "Cash"};
    band.Frame(frameLeft, 5.6, 46.8, 29.4);
    band.Heading(heading, frameLeft + 2.1, 3.4);
    const double captionLeft = valueLeft + 12.7;
    for (int i = 0; i < 3; ++i) {
        // The figure ends a little before its caption: "100.0%" in bold is wider than the room
        // from valueLeft, so it reaches to the left instead of running into the caption.
        band.Label(ToQString(values[i]), valueLeft, rows[i], captionLeft - SplitGap - valueLeft, ReportFont(12, bold),
                   Qt::AlignRight);
        band.Label(classes[i], captionLeft, rows[i], 0, ReportFont(12));
    }
}

// The plan in the details' box: a row per fund, largest trades first, the rest in one line.
void DrawPlan(TBandPainter& band, const TReportContent& content) {
    constexpr double Top = 136.0;
    constexpr double PlanLineHeight = 3.9; // of an 8 pt line
    constexpr double RestWidth = 82.0;
    struct TColumn {
        const char* Title;
        double Left;
        double Width;
        Qt::Alignment Align;
    };
    // The columns must stay inside the frame, which spans 2.1 to 89.1: the last one ends at 72.0 +
    // 15.5 = 87.5. Texts are cut to these widths, so the small gaps between columns are enough to
    // keep them apart.
    const std::array<TColumn, 4> columns = {{{"Fund Name", 5.3, 27.0, Qt::AlignLeft},
                                             {"Held", 33.0, 16.0, Qt::AlignRight},
                                             {"Trade", 49.5, 22.0, Qt::AlignRight},
                                             {"After", 72.0, 15.5, Qt::AlignRight}}};
    QFont columnHead = ReportFont(10, true);
    columnHead.setUnderline(true);
    for (const TColumn& column : columns) {
        band.Label(column.Title, column.Left, Top - 5.2, column.Width, columnHead, column.Align);
    }
    const QFont font = ReportFont(8);
    double top = Top;
    // Rows are drawn in the order and number given, with no test against the frame's bottom at
    // 191.6. From 136.0 in steps of 3.9 there is room for 14 lines, counting the one for the rest.
    for (const TPlanRow& row : content.PlanRows) {
        // The order here must follow columns, since both are read with the same index.
        const std::array<const std::string*, 4> texts = {&row.Name, &row.Held, &row.Trade, &row.After};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TColumn& column = columns.at(c);
            band.ElidedLabel(ToQString(*texts.at(c)), column.Left, top, column.Width, font, column.Align);
        }
        top += PlanLineHeight;
    }
    // top has already moved past the last row, so this line follows directly, or takes the first
    // row's place when there are none.
    if (!content.PlanRest.empty()) {
        band.ElidedLabel(ToQString(content.PlanRest), columns[0].Left, top, RestWidth, font, Qt::AlignLeft);
    }
}

void DrawDetailBand(TBandPainter& band, const TReportContent& content) {
    const TResultTexts& r = content.Results;
    band.StartBand(DetailBandTop);
    DrawOverview(band, r);
    // Gathered into arrays because DrawSplit reads the three figures through one pointer.
    const std::string actual[] = {r.ActualStocks, r.ActualBonds, r.ActualCash};
    const std::string desired[] = {r.DesiredStocks, r.DesiredBonds, r.DesiredCash};
    DrawSplit(band, " Actual Allocation ", 91.0, 101.6, actual, true);
    DrawSplit(band, " Desired Allocation ", 141.8, 152.4, desired, false);

    band.Frame(2.1, 38.9, 186.5, 82.3);
    // The chart begins at 42.3, below the heading's white ground, which ends at 36.5 + 5.3 = 41.8,
    // so the heading drawn afterwards erases none of it.
    band.Chart(content.Slices, 4.2, 42.3, 182.3, 76.5);
    band.Heading(" Distribution ", 4.2, 36.5);

    band.Frame(2.1, 124.4, 87.0, 67.2);
    if (content.HasPlan) { // the plan's after is the details' amount
        band.Heading(" Plan ", 4.2, 122.0);
        DrawPlan(band, content);
    } else {
        band.Heading(" Details ", 4.2, 122.0);
        QFont columnHead = ReportFont(12, true);
        columnHead.setUnderline(true);
        // Left edges and widths repeat the column constants in DetailLines, and a change to one
        // needs the same change in the other to keep heads and columns aligned.
        band.Label("Fund Name", 6.3, 130.7, 53.2, columnHead);
        band.Label("Amount", 61.4, 130.7, 23.5, columnHead, Qt::AlignRight);
        band.DetailLines(content, 137.6, 51.9);
    }

    band.Frame(91.0, 124.1, 97.6, 67.5);
    band.Heading(" Notes ", 93.1, 122.0);
    // The box ends at 128.6 + 60.9 = 189.5, level with the Details lines at 137.6 + 51.9, and 2.1
    // above the frame's bottom.
    band.TextBox(ToQString(content.Notes), 93.1, 128.6, 93.4, 60.9, ReportFont(10));
}

void DrawFooterBand(TBandPainter& band, const TReportContent& content) {
    band.StartBand(FooterBandTop);
    band.Frame(2.1, 5.0, 186.5, 20.1);
    band.Heading(ReportNoticeHeading, 4.2, 2.6);
    // A notice longer than 13.8 mm of lines is cut with an ellipsis like the notes. The box ends
    // at 23.1, inside the frame that ends at 25.1.
    band.TextBox(ToQString(content.Disclaimer), 4.2, 9.3, 182.3, 13.8, ReportFont(10));
}

} // namespace

void DrawReportPage(QPainter& painter, const TReportContent& content) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Created for this one page, so the scale fits whichever device the painter is on at this
    // moment.
    TBandPainter band(painter);
    DrawTitleBand(band, content);
    DrawDetailBand(band, content);
    DrawFooterBand(band, content);
}
