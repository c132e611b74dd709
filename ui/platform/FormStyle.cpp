// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FormStyle.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVariant>

#include "platform/Edit.h"
#include "platform/SpinEdit.h"
#include "portfolio/Messages.h"

namespace {
const char* const HelpTopicProperty = "kestovaHelpTopic";
} // namespace

QFont ProgramFont() { return ProgramFont(8); }

QFont ProgramFont(int points) {
    QFont font("Arial");
    // Integer rounding: adding half of 72 first makes 8 points (768 + 36) / 72 = 11 pixels, where
    // a bare 768 / 72 would give 10.
    font.setPixelSize((points * 96 + 36) / 72); // to the nearest pixel
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void SetFixedClientArea(QWidget& window, int width, int height) {
    window.setFont(ProgramFont());
    window.setFixedSize(width, height);
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

QString SpokenLabel(const QString& caption) {
    QString spoken = caption;
    // A doubled mark is a real ampersand, so it is parked as \x01 while the single marks go: "R&&D
    // &name:" ends as "R&D name".
    spoken.replace("&&", "\x01");
    spoken.remove('&');
    spoken.replace("\x01", "&");
    spoken = spoken.trimmed();
    if (spoken.endsWith(':')) {
        spoken.chop(1);
    }
    return spoken;
}

void LabelFor(QLabel& label, QWidget& field) {
    label.setBuddy(&field);
    // The name is taken once, so a label whose text changes later needs another LabelFor.
    field.setAccessibleName(SpokenLabel(label.text()));
    // A spin edit's inner text is named as the spin edit.
    if (auto* spin = qobject_cast<TSpinEdit*>(&field)) {
        spin->Edit()->setAccessibleName(field.accessibleName());
    }
}

void SetHelpTopic(QWidget& control, int topic) { control.setProperty(HelpTopicProperty, topic); }

int HelpTopicOf(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QVariant topic = w->property(HelpTopicProperty);
        if (topic.isValid()) {
            return topic.toInt();
        }
        // The search ends at the window, so a dialog never takes a topic from the window that owns
        // it.
        if (w->isWindow()) {
            break;
        }
    }
    return NoHelpTopic;
}

QIcon StandardIcon(QStyle::StandardPixmap picture) { return QApplication::style()->standardIcon(picture); }

QLabel* NewCaption(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, height);
    return label;
}
