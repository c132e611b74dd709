// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UrlLabel.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/WebAddress.h"

namespace {
// A left click, an unmodified Enter or Space, and a screen reader's press action all end in
// Follow(), which emits clicked() and hands Target() to WebAddress::Open. The mouse handlers share
// leftDown_ and savedColor_: a press stores the current colour and a release puts it back.
const QColor Purple(128, 0, 128);
const QColor Blue(0, 0, 255);

// What a screen reader gets: a link named by its caption, which its press action follows.
class TUrlLabelAccessible : public QAccessibleWidget {
public:
    explicit TUrlLabelAccessible(TUrlLabel* label) : QAccessibleWidget(label, QAccessible::Link) {
        // The signal is named by its signature as text, so this string has to change along with
        // the signal.
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? Label()->text() : QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Label()->Follow();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    TUrlLabel* Label() const { return static_cast<TUrlLabel*>(widget()); }
};

// Qt asks a factory about each class name in turn, from the object's own class up through its
// bases. Null for other names lets the search go on.
QAccessibleInterface* UrlLabelAccessible(const QString& className, QObject* object) {
    auto* label = qobject_cast<TUrlLabel*>(object);
    return className == QLatin1String(TUrlLabel::staticMetaObject.className()) && label != nullptr
               ? new TUrlLabelAccessible(label)
               : nullptr;
}

} // namespace

TUrlLabel::TUrlLabel(QWidget* parent) : QLabel(parent), popupMenu_(new QMenu(this)) {
    setTextFormat(Qt::PlainText); // an address is shown as it stands, never as markup
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The static makes the first label install the factory; later labels find it done.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(UrlLabelAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    SetTextColor(Blue);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    popupMenu_->addAction("Copy", this, &TUrlLabel::CopyClick);
}

// A URL of blanks alone, such as "  ", gives the caption. Any other is returned untrimmed, since
// Parse trims it.
QString TUrlLabel::Target() const { return url_.trimmed().isEmpty() ? text() : url_; }

void TUrlLabel::SetTextColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

void TUrlLabel::mousePressEvent(QMouseEvent* event) {
    // Without the leftDown_ test, a second press before the release would save purple as the
    // colour to restore.
    if (event->button() == Qt::LeftButton && !leftDown_) {
        leftDown_ = true;
        savedColor_ = palette().color(QPalette::WindowText);
        SetTextColor(Purple);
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
    // A label 100 pixels wide holds x from 0 to 99, so a release at x = 100 restores the colour
    // but follows nothing.
    if (click && rect().contains(event->position().toPoint())) {
        Follow();
    }
}

void TUrlLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter on the numeric keypad carries KeypadModifier. Ctrl+Enter and the like go on to
        // QLabel.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Follow();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

// The focus shows as the style's focus frame round the caption.
void TUrlLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent* event) { popupMenu_->exec(event->globalPos()); }

void TUrlLabel::Follow() {
    emit clicked();
    // Target() is read after the signal, so a directly connected slot that calls SetURL changes
    // what opens.
    WebAddress::Open(Target());
}

void TUrlLabel::CopyClick() { QGuiApplication::clipboard()->setText(text()); }
