// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A spin edit for whole numbers: range, arrow step and length limit. Its text may be empty; when it
// loses the focus to another control, a number outside the range is brought into it (an empty text
// stays empty). Only whole numbers can be entered; typed characters pass its key filter first.
// Text set from code raises the change notification at once. A screen reader reads its number,
// range and step (the accessible Value interface).
#include <QAbstractSpinBox>

#include "platform/KeyFilter.h"

class TEdit;

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    void SetStep(int step);
    void SetMaxLength(int length);
    void SetKeyFilter(KeyFilter filter);

    QString Text() const;
    // As TEdit::SetText: the same text changes nothing.
    void SetText(const QString& text);
    TEdit* Edit() const { return edit_; }

    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Step() const { return step_; }

    void stepBy(int steps) override;

signals:
    // Every change of the text, by the user, by the arrows or from code.
    void changed();
    void clicked();
    void keyReleased(int key);
    // The field has lost the focus to another control (after the range was applied).
    void exited();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    StepEnabled stepEnabled() const override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The number in the field for the arrows: an empty text or one that is no number counts as 0.
    int ArrowValue() const;

    TEdit* edit_;
    int minimum_ = 0;
    int maximum_ = 100;
    int step_ = 1;
};
