// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's modal message boxes. The kind chooses the icon and the title, the button set is one
// of the fixed sets, and a Help button opens the box's help topic while the box stays open. A
// carriage return in the text starts a new line.
//
// Tests answer boxes without showing them: while scripted, every box is recorded and answered with
// the next queued answer, or with its default button (OK, Yes) when none is queued.
#include <vector>

#include <QString>

#include "portfolio/Messages.h"

class QWidget;

struct TShownMessageBox {
    TMsgKind Kind;
    QString Title;
    QString Text; // as shown, carriage returns turned into line breaks
    TMsgButtons Buttons;
    int HelpTopic;
};

class TMessageBoxes : public IMessages {
public:
    // The boxes are modal over owner (the whole program when owner is null).
    explicit TMessageBoxes(QWidget* owner) : owner_(owner) {}

    TMsgAnswer Show(TMsgKind kind, const std::string& text, TMsgButtons buttons, int helpTopic) override;

    static QString TitleFor(TMsgKind kind);
    // "\r\n" and "\r" become "\n".
    static QString DisplayText(const std::string& text);

    // Scripted answers for tests; switching the script on or off empties the queue and the record.
    static void SetScripted(bool on);
    static void QueueAnswer(TMsgAnswer answer);
    static const std::vector<TShownMessageBox>& Shown();
    static void ClearShown();

private:
    QWidget* owner_;
};
