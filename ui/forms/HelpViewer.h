// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer: one window that shows the topics of the help file, with a contents list, Back
// and Forward, and links between topics. Once InstallHelpViewer has run, every help request of the
// program (HelpRequest::Show) opens its topic here.
#include <QMainWindow>
#include <functional>

#include "forms/HelpFile.h"

class QAction;
class QListWidget;
class QTextBrowser;
class QUrl;

// The help file's name.
inline constexpr char HelpFileName[] = "Kestova! Mutual Funds.hlp";

// Where the program in programDir (with its trailing slash) finds its help file: beside it, as in
// the build tree or a folder the program was copied to, or else in the data folder an
// installation puts it in, found relative to programDir so that an installed tree may be moved.
QString LocateHelpFile(const QString& programDir);

// Makes HelpRequest open the topics of the file at helpFilePath in the viewer. The file is read at
// the first request (and again after a failed one, so that a file put back is found).
void InstallHelpViewer(const QString& helpFilePath);

// How the user learns that help cannot be shown: a missing or damaged file, or a topic the file does
// not hold. The program shows a warning box; tests install a recorder. An empty reporter restores the
// box.
using HelpErrorReporter = std::function<void(QWidget* owner, const QString& text)>;
void SetHelpErrorReporter(HelpErrorReporter reporter);

class THelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit THelpViewer(const THelpFile& file);

    // Brings the viewer up on top of owner's window and shows the topic (a part: its topic at the
    // part's heading); a number the file does not hold is reported and changes nothing.
    void ShowTopic(QWidget* owner, int topic);
    // The topic on screen (also while it shows one of its parts), or -1 before the first one.
    int CurrentTopic() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GoTo(int topic);
    void FollowLink(const QUrl& link);
    void TopicShown(const QUrl& page);
    void AttachTo(QWidget* window);

    THelpFile file_;
    QListWidget* contents_;
    QTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
    bool placed_ = false;
};
