// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A radio button whose click notification comes whenever it becomes the chosen button: by the
// user's click or arrow key, and also when it is chosen from code, at once and inside the call
// that chose it. Clicking the button that is already chosen changes nothing and raises nothing.
// The whole button is its click area, the caption's free space included. Tab and Shift+Tab into
// its group land on the chosen button, as the arrow keys then move from there.
#include <QRadioButton>

class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TRadioButton(const QString& text, QWidget* parent = nullptr);

signals:
    void chosen();

protected:
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;
};
