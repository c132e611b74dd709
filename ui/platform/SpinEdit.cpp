// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpinEdit.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>

#include "logic/GoalView.h"
#include "platform/Edit.h"

namespace {
std::optional<std::int32_t> WholeNumber(const QString& text) { return FieldInteger(text.toStdString()); }

// What a screen reader learns of a spin edit: its number, range and step. The base class keeps no
// value of its own, so Qt's interface for spin boxes would report 0 in a range of 0 to 0.
class TSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TSpinEditAccessible(TSpinEdit* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Spin()->Text();
        }
        return QAccessibleWidget::text(kind);
    }

    // An empty field has no value.
    QVariant currentValue() const override {
        const std::optional<std::int32_t> value = WholeNumber(Spin()->Text());
        return value && !Spin()->Text().trimmed().isEmpty() ? QVariant(*value) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override {
        Spin()->SetText(QString::number(std::clamp(value.toInt(), Spin()->Minimum(), Spin()->Maximum())));
    }
    QVariant maximumValue() const override { return Spin()->Maximum(); }
    QVariant minimumValue() const override { return Spin()->Minimum(); }
    QVariant minimumStepSize() const override { return Spin()->Step(); }

private:
    TSpinEdit* Spin() const { return static_cast<TSpinEdit*>(widget()); }
};

QAccessibleInterface* SpinEditAccessible(const QString&, QObject* object) {
    if (auto* spin = qobject_cast<TSpinEdit*>(object)) {
        return new TSpinEditAccessible(spin);
    }
    return nullptr;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent), edit_(new TEdit(this)) {
    static const bool accessibleInstalled = (QAccessible::installFactory(SpinEditAccessible), true);
    (void)accessibleInstalled;
    // The base class keeps no value of its own here; without keyboard tracking it never tries to
    // interpret the text.
    setKeyboardTracking(false);
    // The field's own rule stays in force: the base class keeps a validator it finds.
    edit_->SetTextRule([](const QString& text) { return WholeNumber(text).has_value(); });
    setLineEdit(edit_);
    connect(edit_, &TEdit::changed, this, &TSpinEdit::changed);
    connect(edit_, &TEdit::clicked, this, &TSpinEdit::clicked);
}

void TSpinEdit::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void TSpinEdit::SetStep(int step) { step_ = step; }

void TSpinEdit::SetMaxLength(int length) { edit_->SetMaxLength(length); }

void TSpinEdit::SetKeyFilter(KeyFilter filter) { edit_->SetKeyFilter(std::move(filter)); }

QString TSpinEdit::Text() const { return edit_->text(); }

void TSpinEdit::SetText(const QString& text) { edit_->SetText(text); }

int TSpinEdit::ArrowValue() const { return WholeNumber(Text()).value_or(0); }

void TSpinEdit::stepBy(int steps) {
    const long long next = static_cast<long long>(ArrowValue()) + static_cast<long long>(steps) * step_;
    SetText(QString::number(std::clamp<long long>(next, minimum_, maximum_)));
    selectAll();
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    return edit_->Accepts(input) ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    if (isReadOnly()) {
        return StepNone;
    }
    const int value = ArrowValue();
    StepEnabled enabled = StepNone;
    if (value < maximum_) {
        enabled |= StepUpEnabled;
    }
    if (value > minimum_) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

void TSpinEdit::keyReleaseEvent(QKeyEvent* event) {
    // The base class swallows the release of an arrow key that stepped; the notification still
    // belongs to every key.
    QAbstractSpinBox::keyReleaseEvent(event);
    emit keyReleased(event->key());
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    // A pop-up menu or a switch to another window is no move to another control.
    const bool toAnotherControl =
        event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (toAnotherControl) {
        const std::optional<std::int32_t> value = WholeNumber(Text());
        if (!Text().trimmed().isEmpty() && value && (*value < minimum_ || *value > maximum_)) {
            SetText(QString::number(std::clamp<std::int32_t>(*value, minimum_, maximum_)));
        }
    }
    QAbstractSpinBox::focusOutEvent(event);
    if (toAnotherControl) {
        emit exited();
    }
}
