// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: the program's name and version, the maker's notice and the program's licence, the
// web address where updates are offered, as a label that opens it, and a button that shows the
// licence's full text. Shown modally over its owner by ShowAbout.
#include <QDialog>

class QLabel;
class QPushButton;
class TUrlLabel;

// The about box's own settings: the maker's notice and web address.
namespace AboutSettings {
extern const char* const MakerNotice;
extern const char* const LicenceNotice;
extern const char* const WebAddress;
} // namespace AboutSettings

class TfrmAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutDlg(QWidget* owner);

    QLabel* imgProgram;
    QLabel* lblProductBottom;
    QLabel* lblProductTop;
    QLabel* lblVersion;
    QLabel* lblNotice;
    QLabel* lblLicence;
    TUrlLabel* UrlLabel1;
    QPushButton* BitBtn1;
    QPushButton* cmdLicence;

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
};

// Shows the full text of the program's licence modally over owner.
void ShowLicence(QWidget* owner);

// Shows the about box modally over owner and returns when the user has closed it.
void ShowAbout(QWidget* owner);
