// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/AllocationTotal.h"

#include <cmath>

#include <QFontMetricsF>
#include <QLabel>

#include "platform/AlertPicture.h"
#include "platform/FormStyle.h"

namespace {
// Places a total, its caption and two alert pictures on a parent widget, and restyles them on each
// Show. The constructor reserves room for the widest total in bold; Show then sets the text, its
// weight and the alerts together.
constexpr int RowHeight = 20;
constexpr int AlertSize = 16;
const char* const AlertDescription = "The allocation does not total 100%";
} // namespace

namespace {
// Measures in bold, the wider of the two styles, and rounds up so that no part of a pixel is lost.
int BoldWidth(const QWidget& parent, const QString& text) {
    QFont bold = parent.font();
    bold.setBold(true);
    return int(std::ceil(QFontMetricsF(bold).horizontalAdvance(text))) + 2;
}
} // namespace

TAllocationTotal::TAllocationTotal(QWidget* parent, const TAllocationTotalPlaces& at)
    : Alert1(Place(new TAlertPicture(AlertDescription, parent), "imgAlert1", at.ValueRight, at.Top + 2, AlertSize,
                   AlertSize)),
      Value(Place(new QLabel(parent), "lblTotalPercent", at.ValueRight - BoldWidth(*parent, at.WidestTotal), at.Top,
                  BoldWidth(*parent, at.WidestTotal), RowHeight)),
      Alert2(Place(new TAlertPicture(AlertDescription, parent), "imgAlert2", at.ValueRight + AlertGap, at.Top + 2,
                   AlertSize, AlertSize)),
      Caption(NewCaption(parent, "Total", at.CaptionLeft, at.Top, 40, RowHeight)) {
    Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Value->setAccessibleDescription(Caption->text());
}

void TAllocationTotal::Show(const QString& total, bool error) {
    Value->setText(total);
    QFont font = Value->font();
    font.setBold(error);
    Value->setFont(font);
    // The figure is right-aligned, so the left alert follows its width.
    const int textWidth = int(std::ceil(QFontMetricsF(font).horizontalAdvance(total)));
    // With the value's right edge at 200 and a text 30 wide, the alert goes to 200 - 30 - 3 - 16 =
    // 151 and ends at 167, 3 pixels before the figure.
    Alert1->move(Value->x() + Value->width() - textWidth - AlertGap - AlertSize, Alert1->y());
    Alert1->setVisible(error);
    Alert2->setVisible(error);
}
