// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that stands for a web address: blue and underlined, a hand over it, purple while the
// left button is held down on it, also when the pointer leaves it before the
// button comes up. A click (press and release of the left button over the label) emits clicked()
// and then opens URL, or the caption when URL is blank, as a web address (WebAddress.h: anything
// but an http or https address is not opened). Its pop-up menu has one item, "Copy", which puts
// the caption (not URL) on the clipboard.
//
// It is a Tab stop: Enter or Space follows it as a click does, and a screen reader is told it is a
// link, named by its caption, with an action that follows it.
#include <QColor>
#include <QLabel>

class QMenu;

class TUrlLabel : public QLabel {
    Q_OBJECT
public:
    explicit TUrlLabel(QWidget* parent);

    void SetURL(const QString& url) { url_ = url; }

    // What a click opens: URL, or the caption when URL is blank.
    QString Target() const;
    // What a click does: emits clicked() and opens Target().
    void Follow();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetTextColor(const QColor& color);
    void CopyClick();

    QString url_;
    QColor savedColor_;
    bool leftDown_ = false;
    QMenu* popupMenu_;
};
