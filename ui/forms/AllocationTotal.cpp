#include "forms/AllocationTotal.h"

#include <QLabel>

#include "platform/AlertPicture.h"
#include "platform/FormStyle.h"

namespace {
constexpr int RowHeight = 20;
const char* const AlertDescription = "The allocation does not total 100%";
} // namespace

TAllocationTotal::TAllocationTotal(QWidget* parent, const TAllocationTotalPlaces& at)
    : Alert1(Place(new TAlertPicture(AlertDescription, parent), "imgAlert1", at.Alert1Left, at.Top + 2, 16, 16)),
      Value(Place(new QLabel(parent), "lblTotalPercent", at.ValueLeft, at.Top, at.ValueWidth, RowHeight)),
      Alert2(Place(new TAlertPicture(AlertDescription, parent), "imgAlert2", at.Alert2Left, at.Top + 2, 16, 16)),
      Caption(NewCaption(parent, "Total", at.CaptionLeft, at.Top, 40, RowHeight)) {
    Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Value->setAccessibleDescription(Caption->text());
}

void TAllocationTotal::Show(const QString& total, bool error) {
    Value->setText(total);
    QFont font = Value->font();
    font.setBold(error);
    Value->setFont(font);
    Alert1->setVisible(error);
    Alert2->setVisible(error);
}
