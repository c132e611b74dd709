// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analysis notes of one analysis in a read-only, scrollable text box.
#include <string>
#include <vector>

#include <QDialog>

class QPushButton;
class QTextEdit;

class TfrmNotes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNotes(QWidget* owner);

    // The window's own copy of the notes it shows.
    std::vector<std::string> NoteLines;

    QTextEdit* richNotes;
    QPushButton* cmdOK;

protected:
    bool event(QEvent* event) override;

private:
    // Each time the window becomes active: the box shows NoteLines, one paragraph per note.
    void FormActivate();
};

// Shows a copy of notes modally over owner and returns when the user has closed the window.
void ShowNotes(QWidget* owner, const std::vector<std::string>& notes);
