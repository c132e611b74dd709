// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening web addresses with the desktop's default browser. Only http and https addresses with a
// host are opened: a text that names a file, a program or any other kind of address is not, so a
// label or a document can never start something on the user's machine.
//
// The desktop is asked through an opener that tests replace by a recorder, so that no test starts a
// browser.
#include <functional>

#include <QString>
#include <QUrl>

namespace WebAddress {

using Opener = std::function<void(const QUrl& address)>;

// An empty opener puts the desktop's default handler back.
void SetOpener(Opener opener);

// text (without surrounding blanks) as a web address; an empty QUrl when it is none.
QUrl Parse(const QString& text);

// Hands text to the opener when it is a web address and tells whether it did. The desktop's answer
// (no browser, a failed start) is not looked at.
bool Open(const QString& text);

} // namespace WebAddress
