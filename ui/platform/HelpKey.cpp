// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpKey.h"

#include <QAction>
#include <QWidget>

#include "platform/FormStyle.h"
#include "platform/HelpRequest.h"

void InstallHelpKey(QWidget& window, int windowTopic) {
    SetHelpTopic(window, windowTopic);
    auto* help = new QAction(&window);
    help->setObjectName("helpKey");
    help->setShortcut(Qt::Key_F1);
    help->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(help, &QAction::triggered, &window, [&window] {
        // With no focus widget, the window's own topic is used.
        const QWidget* focus = window.focusWidget();
        HelpRequest::Show(&window, HelpTopicOf(focus != nullptr ? focus : &window));
    });
    window.addAction(help);
}
