// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Edit.h"

#include <utility>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

namespace {

// Qt checks a validator on every edit the user makes and undoes the edit it calls invalid; text
// set from code is taken as it is.
class TEditRuleValidator : public QValidator {
public:
    explicit TEditRuleValidator(const TEdit* edit) : QValidator(const_cast<TEdit*>(edit)), edit_(edit) {}
    State validate(QString& input, int&) const override { return edit_->Accepts(input) ? Acceptable : Invalid; }

private:
    const TEdit* edit_;
};

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TEditRuleValidator(this));
    connect(this, &QLineEdit::textChanged, this, &TEdit::changed);
}

void TEdit::SetMaxLength(int length) { maxLength_ = length; }

void TEdit::SetTextRule(TextRule rule) { rule_ = std::move(rule); }

void TEdit::SetKeyFilter(KeyFilter filter) { keyFilter_ = std::move(filter); }

bool TEdit::Accepts(const QString& text) const { return text.size() <= maxLength_ && (!rule_ || rule_(text)); }

void TEdit::SetText(const QString& text) {
    if (text != this->text()) {
        setText(text);
    }
}

void TEdit::ZeroSelection() {
    if (hasSelectedText()) {
        del();
        SetText("0");
        selectAll();
        update();
    }
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (!PassesKeyFilter(keyFilter_, *event)) {
        event->accept(); // discarded: the field never sees it
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    emit keyReleased(event->key());
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event); // selects the text on Tab, Shift+Tab and access keys
    if (event->reason() == Qt::OtherFocusReason) {
        selectAll();
    }
    // The press that follows places the cursor; the release selects.
    focusedByClick_ = event->reason() == Qt::MouseFocusReason;
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && std::exchange(focusedByClick_, false) && !hasSelectedText()) {
        selectAll();
    }
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
