// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/AboutDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/FormStyle.h"
#include "platform/HelpKey.h"
#include "platform/ProgramPicture.h"
#include "platform/UrlLabel.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"

// Builds the about box from controls at fixed places and shows it, and a second window with the
// licence, as modal dialogs. ShowAbout creates the box, centres it and waits until it closes. The
// constructor makes all the controls first and then calls FormCreate, which fills in the title and
// version; the window title is set whenever the box is shown or activated. The Licence button
// opens ShowLicence on top of the box, which stays open.
const char* const AboutSettings::MakerNotice =
    "Copyright \u00a9 2026 Orvalis Software.\n\n"
    "Kestova! Mutual Funds helps you plan how to spread your money over mutual funds. It is not "
    "professional investment advice.";
const char* const AboutSettings::LicenceNotice =
    "This program is free software under the GNU General Public License, version 3 or later; it comes "
    "with no warranty.";
const char* const AboutSettings::WebAddress = "https://kestova.example/";

namespace {

const QColor Blue(0, 0, 255);

// The label comes back empty and without a fitting size, so the caller has to set its text and
// then call adjustSize or resize. The palette is copied, changed and set again because a widget's
// own palette can only be read.
QLabel* AddLabel(QWidget* parent, int left, int top, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->move(left, top);
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    return label;
}

QFont Bold(int points) {
    QFont font = ProgramFont(points);
    font.setBold(true);
    return font;
}

} // namespace

// The hints are named one by one so that the title bar has a system menu and a close button but
// nothing to minimise or maximise the box.
TfrmAboutDlg::TfrmAboutDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    SetFixedClientArea(*this, 471, 294);
    auto* panel = new QFrame(this);
    panel->setGeometry(8, 8, 449, 273);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);

    auto* pictureFrame = new QFrame(panel);
    pictureFrame->setGeometry(15, 16, 141, 140);
    pictureFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The picture of 135 stands at 3, 2 in a frame of 141 by 140, which leaves room for the sunken
    // border on all sides.
    imgProgram = Place(new QLabel(pictureFrame), "imgProgram", 3, 2, 135, 135);
    imgProgram->setPixmap(ProgramPicture(135));
    imgProgram->setAccessibleName("Kestova! Mutual Funds");

    // The white copy one pixel right of and below the blue one shows as a highlight.
    lblProductBottom = AddLabel(panel, 177, 17, Bold(14), Qt::white);
    lblProductBottom->setObjectName("lblProductBottom");
    // Made after the white copy, because a later sibling is drawn on top; in the other order the
    // highlight would cover the blue title.
    lblProductTop = AddLabel(panel, 176, 16, Bold(14), Blue);
    lblProductTop->setObjectName("lblProductTop");
    lblVersion = AddLabel(panel, 176, 40, Bold(12), Blue);
    lblVersion->setObjectName("lblVersion");

    lblNotice = AddLabel(panel, 176, 64, ProgramFont(), palette().color(QPalette::WindowText));
    lblNotice->setObjectName("lblNotice");
    lblNotice->setText(AboutSettings::MakerNotice);
    lblNotice->setWordWrap(true);
    lblNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The notice starts at 64 and ends at 130, just above the licence text at 133, which in turn
    // ends at 175, above the line at 176. The sizes are fixed, so a longer text would be cut off
    // instead of pushing the rest down.
    lblNotice->resize(256, 66);

    lblLicence = AddLabel(panel, 176, 133, ProgramFont(), palette().color(QPalette::WindowText));
    lblLicence->setObjectName("lblLicence");
    lblLicence->setText(AboutSettings::LicenceNotice);
    lblLicence->setWordWrap(true);
    lblLicence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLicence->resize(256, 42);

    QLabel* updates = AddLabel(panel, 176, 176, ProgramFont(10), palette().color(QPalette::WindowText));
    updates->setText("Check for updates on our website:");
    updates->adjustSize();

    UrlLabel1 = Place(new TUrlLabel(panel), "UrlLabel1", 174, 192, 169, 16);
    QFont linkFont = ProgramFont(10);
    linkFont.setUnderline(true);
    UrlLabel1->setFont(linkFont);
    UrlLabel1->setText(AboutSettings::WebAddress);
    // Text and target come from the same constant, so the address shown is the address opened.
    UrlLabel1->SetURL(AboutSettings::WebAddress);

    BitBtn1 = Place(new QPushButton("&OK", panel), "BitBtn1", 176, 222, 80, 33);
    BitBtn1->setIcon(StandardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true); // Enter; Escape closes the box as well
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    cmdLicence = Place(new QPushButton("&Licence", panel), "cmdLicence", 264, 222, 80, 33);
    // Push buttons in a QDialog are auto-default: with the focus on it, this one would otherwise
    // take Enter from OK.
    cmdLicence->setAutoDefault(false); // Enter still closes the box
    connect(cmdLicence, &QPushButton::clicked, this, [this] { ShowLicence(this); });
    // The box opens on OK, so that Enter closes it; Tab goes on to the web address and the licence.
    setTabOrder(BitBtn1, UrlLabel1);
    // Continues the chain from where the call before it ended; the pairs have to be set in this
    // order.
    setTabOrder(UrlLabel1, cmdLicence);
    BitBtn1->setFocus();
    InstallHelpKey(*this, HelpTopics::Contents); // the box has no topic of its own

    // Comes last because it writes to labels that must already exist.
    FormCreate();
}

// Both copies of the title need the same text, or the highlight would not match the letters. The
// labels were made empty, so they take their size only now.
void TfrmAboutDlg::FormCreate() {
    lblProductTop->setText(ProgramTitle);
    lblProductBottom->setText(ProgramTitle);
    lblVersion->setText(QString("Version ") + ProgramVersion);
    for (QLabel* label : {lblProductTop, lblProductBottom, lblVersion}) {
        label->adjustSize();
    }
}

// Only adds the title; the event still goes on to QDialog, which needs it for its own work.
bool TfrmAboutDlg::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        FormActivate();
    }
    return QDialog::event(event);
}

void TfrmAboutDlg::FormActivate() { setWindowTitle("About Kestova!"); }

void ShowLicence(QWidget* owner) {
    QDialog box(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.setObjectName("frmLicence");
    box.setWindowTitle("Licence");
    auto* layout = new QVBoxLayout(&box);
    auto* text = new QPlainTextEdit(&box);
    text->setObjectName("txtLicence");
    text->setAccessibleName("Licence");
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFile licence(":/kestova/LICENSE"); // built into the program, so an installed copy always has it
    // If the text cannot be opened, the window still appears, with an empty field.
    if (licence.open(QIODevice::ReadOnly)) {
        text->setPlainText(QString::fromUtf8(licence.readAll()));
    }
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    // Close has the reject role in a button box, so its click arrives as rejected, not accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough for the text's 80 columns, never larger than the screen.
    const QFontMetrics metrics(text->font());
    // Measured in the field's own fixed-width font, so it must come after setFont. With letters 8
    // pixels wide and lines of 16, this asks for 80 * 8 + 60 = 700 by 36 * 16 = 576; boundedTo
    // then limits width and height separately.
    const QSize wanted(metrics.horizontalAdvance(QString(80, QChar('M'))) + 60, 36 * metrics.lineSpacing());
    box.resize(wanted.boundedTo(box.screen()->availableGeometry().size()));
    box.exec();
}

void ShowAbout(QWidget* owner) {
    TfrmAboutDlg about(owner);
    CentreOnScreen(about);
    about.exec();
}
