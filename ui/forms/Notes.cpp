// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Notes.h"

#include <QEvent>
#include <QPushButton>
#include <QTextEdit>

#include "logic/ResultTexts.h"
#include "platform/FormStyle.h"
#include "platform/HelpKey.h"
#include "portfolio/HelpTopics.h"

namespace {
const char* const Caption = "Kestova! Notes";
} // namespace

TfrmNotes::TfrmNotes(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      richNotes(new QTextEdit(this)),
      cmdOK(new QPushButton("&OK", this)) {
    setFont(ProgramFont());
    resize(409, 333); // sizeable; the controls keep their place and size
    richNotes->setGeometry(16, 16, 377, 257);
    richNotes->setReadOnly(true);
    richNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richNotes->setFocusPolicy(Qt::ClickFocus); // not reachable with Tab
    cmdOK->setGeometry(320, 288, 73, 33);
    cmdOK->setDefault(true); // Enter; Escape closes the dialog as well
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    richNotes->setObjectName("richNotes");
    richNotes->setAccessibleName(Caption); // a screen reader names the text by its window
    cmdOK->setObjectName("cmdOK");
    // The notes belong to the results window, and its help topic explains them.
    InstallHelpKey(*this, HelpTopics::ResultsWindow);
}

bool TfrmNotes::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        FormActivate();
    }
    return QDialog::event(event);
}

void TfrmNotes::FormActivate() {
    richNotes->setPlainText(QString::fromStdString(NotesText(NoteLines)));
    setWindowTitle(Caption);
}

void ShowNotes(QWidget* owner, const std::vector<std::string>& notes) {
    TfrmNotes notesWindow(owner);
    notesWindow.NoteLines = notes;
    CentreOnScreen(notesWindow);
    notesWindow.exec();
}
