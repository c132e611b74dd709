// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look every window of the program shares: Arial-metric text at 8 points (11 pixels high;
// Liberation Sans stands in for Arial), fixed sizes, centred on the screen, fields named by the
// labels beside them, help topics on controls, and pictures from the style's standard icons.
#include <QFont>
#include <QIcon>
#include <QStyle>
#include <QWidget>

class QLabel;

QFont ProgramFont();
// The program's typeface at a size given in points of a 96-dpi screen (8 points are 11 pixels).
QFont ProgramFont(int points);

// The window's client area gets this fixed size and the program's font; the window cannot be
// resized.
void SetFixedClientArea(QWidget& window, int width, int height);
// Centres the window (with its frame) on the screen it is on.
void CentreOnScreen(QWidget& window);

// label names field: its access key moves the focus to the field, and a screen reader reads the
// label's text (without "&" and a closing ":") as the field's name (a spin edit's and its inner
// text's).
void LabelFor(QLabel& label, QWidget& field);
// The text a label shows, for a screen reader: without the access-key mark and a closing colon.
QString SpokenLabel(const QString& caption);

// The help topic F1 opens for a control; a control without one takes its parent's.
void SetHelpTopic(QWidget& control, int topic);
int HelpTopicOf(const QWidget* control);

QIcon StandardIcon(QStyle::StandardPixmap picture);

// Gives a control its name and its place in its parent.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

// A caption placed in parent.
QLabel* NewCaption(QWidget* parent, const QString& text, int left, int top, int width, int height);
