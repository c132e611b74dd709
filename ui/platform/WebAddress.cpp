// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WebAddress.h"

#include <utility>

#include <QDesktopServices>

namespace {
// Parse decides what counts as a web address, and Open passes on nothing else, to the opener held
// here or, when that is empty, to the desktop.
WebAddress::Opener& CurrentOpener() {
    static WebAddress::Opener opener;
    return opener;
}
} // namespace

void WebAddress::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

QUrl WebAddress::Parse(const QString& text) {
    const QUrl address(text.trimmed(), QUrl::StrictMode);
    const bool web =
        address.isValid() && (address.scheme() == "http" || address.scheme() == "https") && !address.host().isEmpty();
    return web ? address : QUrl();
}

bool WebAddress::Open(const QString& text) {
    const QUrl address = Parse(text);
    if (address.isEmpty()) {
        return false;
    }
    if (CurrentOpener()) {
        CurrentOpener()(address);
    } else {
        QDesktopServices::openUrl(address);
    }
    return true;
}
