// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line edit field as the forms use it: a length limit and an acceptable-text rule for what the
// user enters, a key filter for typed characters, and change, click and key-release notifications.
// Text set from code (SetText) raises the change notification at once, inside the call that set
// it, and is neither cut to the limit nor checked against the rule. A field that the program, the
// keyboard or a click gives the focus selects its whole text, so that typing replaces it (unless the
// click dragged over part of it); a click into a field that has the focus places the cursor.
#include <functional>

#include <QLineEdit>

#include "platform/KeyFilter.h"

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    using TextRule = std::function<bool(const QString& text)>;

    explicit TEdit(QWidget* parent = nullptr);

    // Most characters the user may bring into the field, by typing or pasting.
    void SetMaxLength(int length);
    // Text that arrives other than by a typed character (pasted, dropped) and fails the rule is
    // refused: the field keeps its text.
    void SetTextRule(TextRule rule);
    void SetKeyFilter(KeyFilter filter);

    // Sets the text from code. The same text changes nothing: the cursor and the selection stay
    // (QLineEdit::setText would drop them without a change notification).
    void SetText(const QString& text);

    // Whether text the user brings in would be accepted.
    bool Accepts(const QString& text) const;

    // For a key filter that lets a key through while some of the text is selected: deletes the
    // selection, sets the text to "0" and selects it, so that the key replaces the "0" (a digit
    // takes its place, Backspace leaves the field empty).
    void ZeroSelection();

signals:
    // Every change of the text, by the user or from code.
    void changed();
    void clicked();
    void keyReleased(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The click under way gave the field the focus.
    bool focusedByClick_ = false;
    int maxLength_ = 32767;
    TextRule rule_;
    KeyFilter keyFilter_;
};
