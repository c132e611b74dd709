// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The allocation total of a form: the total between two alert pictures, then the caption "Total".
// A total that is not 100 is shown in bold with both alerts, each a few pixels away from the
// figure whatever its width.
#include <QString>

class QLabel;
class QWidget;
class TAlertPicture;

struct TAllocationTotalPlaces {
    int ValueRight; // the figure is right-aligned here
    int CaptionLeft;
    int Top; // of the value and the caption; the 16 x 16 alerts are centred on them
    // The widest total the fields can make; the figure has room for it in bold.
    QString WidestTotal;
};

class TAllocationTotal {
public:
    // The room between an alert and the figure.
    static constexpr int AlertGap = 3;

    TAllocationTotal(QWidget* parent, const TAllocationTotalPlaces& places);

    void Show(const QString& total, bool error);

    TAlertPicture* Alert1;
    QLabel* Value;
    TAlertPicture* Alert2;
    QLabel* Caption;
};
