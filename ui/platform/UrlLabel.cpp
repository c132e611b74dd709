#include "platform/UrlLabel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

#include "platform/WebAddress.h"

namespace {
const QColor Purple(128, 0, 128);
const QColor Blue(0, 0, 255);
} // namespace

TUrlLabel::TUrlLabel(QWidget* parent) : QLabel(parent), activeColor_(Purple), popupMenu_(new QMenu(this)) {
    setTextFormat(Qt::PlainText); // an address is shown as it stands, never as markup
    setCursor(Qt::PointingHandCursor);
    SetTextColor(Blue);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    popupMenu_->addAction("Copy", this, &TUrlLabel::CopyClick);
}

QString TUrlLabel::Target() const { return url_.trimmed().isEmpty() ? text() : url_; }

void TUrlLabel::SetTextColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

void TUrlLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !leftDown_) {
        leftDown_ = true;
        savedColor_ = palette().color(QPalette::WindowText);
        SetTextColor(activeColor_);
    }
    QLabel::mousePressEvent(event);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && leftDown_;
    if (click) {
        leftDown_ = false;
        SetTextColor(savedColor_);
    }
    QLabel::mouseReleaseEvent(event);
    if (click && rect().contains(event->position().toPoint())) {
        Click();
    }
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent* event) { popupMenu_->exec(event->globalPos()); }

void TUrlLabel::Click() {
    emit clicked();
    WebAddress::Open(Target());
}

void TUrlLabel::CopyClick() { QGuiApplication::clipboard()->setText(text()); }
