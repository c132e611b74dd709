// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// F1 in a window: opens the help topic of the control that has the focus, or the window's own topic
// when the control carries none (SetHelpTopic). One key binding per window, so that F1 works on
// every control, including those that would swallow the key themselves.
class QWidget;

// Binds F1 in window and gives window the topic windowTopic.
void InstallHelpKey(QWidget& window, int windowTopic);
