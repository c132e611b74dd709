// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every help request of the program goes through here: the program installs the help viewer,
// tests install a recorder.
#include <functional>

class QWidget;

namespace HelpRequest {

using Handler = std::function<void(QWidget* owner, int topic)>;

void SetHandler(Handler handler);
// Opens a topic of the help file by its number, with owner as the viewer's owner.
void Show(QWidget* owner, int topic);

} // namespace HelpRequest
