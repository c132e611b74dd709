// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBoxes.h"

#include <algorithm>
#include <deque>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/FormStyle.h"
#include "platform/HelpKey.h"
#include "platform/HelpRequest.h"
#include "portfolio/GlobalInfo.h"

namespace {

// The narrowest a wrapping text may be, whatever the screen.
constexpr int MinimumWrapWidth = 320;

// Answers is used up from the front, one for each box, while Shown grows until it is cleared or
// the script is switched.
struct TScript {
    bool On = false;
    std::deque<TMsgAnswer> Answers;
    std::vector<TShownMessageBox> Shown;
};

TScript& Script() {
    static TScript script;
    return script;
}

TMsgAnswer DefaultAnswer(TMsgButtons buttons) {
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TMsgAnswer::Yes : TMsgAnswer::OK;
}

// Escape and the close box give Cancel when the set has it, else No, else OK.
TMsgAnswer EscapeAnswer(TMsgButtons buttons) {
    switch (buttons) {
    case TMsgButtons::YesNoCancel:
        return TMsgAnswer::Cancel;
    case TMsgButtons::YesNo:
        return TMsgAnswer::No;
    default:
        return TMsgAnswer::OK;
    }
}

// The box itself: icon, text and buttons; it closes only through an answer button, Escape or the
// close box.
class TMessageDialog : public QDialog {
public:
    // The answer starts as the Escape answer, so it holds a valid value before a button is
    // pressed. The font is set before the label is made, because the label inherits it and FitText
    // measures with it.
    TMessageDialog(QWidget* owner, const TShownMessageBox& box)
        : QDialog(owner), box_(box), answer_(EscapeAnswer(box.Buttons)) {
        setWindowTitle(box.Title);
        setFont(ProgramFont());
        setModal(true);
        auto* grid = new QGridLayout(this);
        // The dialog keeps to the layout's size and cannot be resized, so the label width chosen
        // in FitText decides how wide the box is.
        grid->setSizeConstraint(QLayout::SetFixedSize);
        grid->setHorizontalSpacing(14);
        AddIcon(grid);
        auto* text = new QLabel(box.Text, this);
        text->setObjectName("messageText");
        // Plain text shows a message containing "<" or "&" literally instead of reading it as
        // markup.
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        FitText(*text);
        grid->addWidget(text, 0, 1, Qt::AlignVCenter);
        auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
        buttons->setCenterButtons(true);
        AddButtons(buttons);
        grid->addWidget(buttons, 1, 0, 1, 2);
    }

    TMsgAnswer Answer() const { return answer_; }

protected:
    void reject() override {
        // Escape and the close box both arrive here, and each gives the answer that the button set
        // assigns to them.
        answer_ = EscapeAnswer(box_.Buttons);
        QDialog::reject();
    }

private:
    // The box is as wide as the text's longest line, so that its lines stand as the message breaks
    // them; only a line wider than most of the screen wraps.
    void FitText(QLabel& text) const {
        const QFontMetrics metrics(text.font());
        int widest = 0;
        // Each line is measured on its own, since the width of the whole text would add the lines
        // together.
        for (const QString& line : box_.Text.split('\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Two thirds of the usable screen width, but at least 320: a width of 1920 gives 1280,
        // while 450 would give 300 and is raised to 320. Without a screen the limit is 320.
        const int limit =
            std::max(MinimumWrapWidth, screen != nullptr ? screen->availableGeometry().width() * 2 / 3 : 0);
        if (widest > limit) {
            text.setWordWrap(true);
            text.setFixedWidth(limit);
        } else {
            text.setWordWrap(false);
            text.setMinimumWidth(widest);
        }
    }

    void AddIcon(QGridLayout* grid) {
        QStyle::StandardPixmap picture;
        switch (box_.Kind) {
        case TMsgKind::Confirmation:
            picture = QStyle::SP_MessageBoxQuestion;
            break;
        case TMsgKind::Warning:
            picture = QStyle::SP_MessageBoxWarning;
            break;
        case TMsgKind::Error:
            picture = QStyle::SP_MessageBoxCritical;
            break;
        default:
            // Other kinds get no icon; the text stays in column 1 all the same.
            return;
        }
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(picture, nullptr, this).pixmap(32, 32));
        icon->setAccessibleName(box_.Title);
        grid->addWidget(icon, 0, 0, Qt::AlignTop);
    }

    void AddAnswer(QDialogButtonBox* buttons, const QString& caption, TMsgAnswer answer, bool isDefault) {
        // With the action role the button box raises neither accepted nor rejected, so the click
        // handler below alone sets the answer and closes the dialog.
        QPushButton* button = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        button->setDefault(isDefault);
        // An auto-default button becomes the default while it has the focus, so Enter presses the
        // answer the user has moved to.
        button->setAutoDefault(true);
        if (isDefault) {
            button->setFocus();
        }
        connect(button, &QPushButton::clicked, this, [this, answer] {
            // accept() leaves answer_ alone, unlike reject(), which overwrites it.
            answer_ = answer;
            accept();
        });
    }

    void AddButtons(QDialogButtonBox* buttons) {
        switch (box_.Buttons) {
        case TMsgButtons::OK:
        case TMsgButtons::OKHelp:
            AddAnswer(buttons, "OK", TMsgAnswer::OK, true);
            break;
        case TMsgButtons::YesNo:
        case TMsgButtons::YesNoCancel:
            AddAnswer(buttons, "&Yes", TMsgAnswer::Yes, true);
            AddAnswer(buttons, "&No", TMsgAnswer::No, false);
            if (box_.Buttons == TMsgButtons::YesNoCancel) {
                AddAnswer(buttons, "&Cancel", TMsgAnswer::Cancel, false);
            }
            break;
        }
        if (box_.Buttons == TMsgButtons::OKHelp) {
            InstallHelpKey(*this, box_.HelpTopic); // F1 as the Help button
            QPushButton* help = buttons->addButton("&Help", QDialogButtonBox::ActionRole);
            // Enter stays with OK even while Help has the focus. The click handler neither accepts
            // nor rejects, which is what keeps the box open.
            help->setAutoDefault(false);
            connect(help, &QPushButton::clicked, this, [this] { HelpRequest::Show(this, box_.HelpTopic); });
        }
    }

    TShownMessageBox box_;
    TMsgAnswer answer_;
};

} // namespace

QString TMessageBoxes::TitleFor(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::Confirmation:
        return "Confirm";
    case TMsgKind::Warning:
        return "Warning";
    case TMsgKind::Error:
        return "Error";
    default:
        return ProgramTitle;
    }
}

QString TMessageBoxes::DisplayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // The pair must go first: replacing "\r" alone would turn "a\r\nb" into two line breaks.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

TMsgAnswer TMessageBoxes::Show(TMsgKind kind, const std::string& text, TMsgButtons buttons, int helpTopic) {
    const TShownMessageBox box{kind, TitleFor(kind), DisplayText(text), buttons, helpTopic};
    TScript& script = Script();
    if (script.On) {
        // Recorded before the answer is chosen, so boxes that fall back to the default button are
        // in the record too.
        script.Shown.push_back(box);
        if (script.Answers.empty()) {
            return DefaultAnswer(buttons);
        }
        const TMsgAnswer answer = script.Answers.front();
        script.Answers.pop_front();
        return answer;
    }
    // The dialog belongs to the owner's top-level window, even when the owner is a control inside
    // it; without an owner, the active window is taken.
    TMessageDialog dialog(owner_ != nullptr ? owner_->window() : QApplication::activeWindow(), box);
    dialog.exec();
    return dialog.Answer();
}

// The whole script is replaced, so answers must be queued after switching it on; those queued
// earlier are lost.
void TMessageBoxes::SetScripted(bool on) { Script() = TScript{on, {}, {}}; }

void TMessageBoxes::QueueAnswer(TMsgAnswer answer) { Script().Answers.push_back(answer); }

// This refers to the live record: later boxes and ClearShown change what the caller sees, so copy
// it to keep a snapshot.
const std::vector<TShownMessageBox>& TMessageBoxes::Shown() { return Script().Shown; }

void TMessageBoxes::ClearShown() { Script().Shown.clear(); }
