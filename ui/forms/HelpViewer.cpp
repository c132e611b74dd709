// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "platform/HelpRequest.h"
#include "platform/ScreenFit.h"

namespace {

const QString ViewerCaption = QStringLiteral("Kestova! Mutual Funds Help");

HelpErrorReporter& CurrentReporter() {
    static HelpErrorReporter reporter;
    return reporter;
}

void ReportHelpError(QWidget* owner, const QString& text) {
    if (CurrentReporter()) {
        CurrentReporter()(owner, text);
    } else {
        QMessageBox::warning(owner, ViewerCaption, text);
    }
}

// Each topic is a page of its own in the browser, so that its history holds topics; a part of a
// topic is its page at the part's heading.
QUrl TopicUrl(int topic) { return QUrl(QStringLiteral("help:%1").arg(topic)); }

QUrl PlaceUrl(const THelpFile& file, int number) {
    if (const THelpPart* part = file.FindPart(number)) {
        QUrl url = TopicUrl(part->Topic);
        url.setFragment(part->Anchor);
        return url;
    }
    return TopicUrl(number);
}

std::optional<int> TopicOfUrl(const QUrl& url) {
    bool ok = false;
    const int topic = url.path().toInt(&ok);
    return url.scheme() == u"help" && ok ? std::optional<int>(topic) : std::nullopt;
}

// Links in the help file name their topic as an anchor of the one document: href="#topic-11".
std::optional<int> TopicOfLink(const QUrl& link) {
    static const QString prefix = QStringLiteral("topic-");
    const QString fragment = link.fragment();
    bool ok = false;
    const int topic = fragment.mid(prefix.size()).toInt(&ok);
    return fragment.startsWith(prefix) && ok ? std::optional<int>(topic) : std::nullopt;
}

// A text browser whose pages are the topics of the help file.
class TTopicBrowser : public QTextBrowser {
public:
    TTopicBrowser(const THelpFile& file, QWidget* parent) : QTextBrowser(parent), file_(file) {}

    QVariant loadResource(int type, const QUrl& name) override {
        const std::optional<int> topic = TopicOfUrl(name);
        if (type != QTextDocument::HtmlResource || !topic || !file_.Find(*topic)) {
            return QTextBrowser::loadResource(type, name);
        }
        return QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
            .arg(file_.StyleSheet(), file_.Find(*topic)->Html);
    }

private:
    const THelpFile& file_;
};

} // namespace

void SetHelpErrorReporter(HelpErrorReporter reporter) { CurrentReporter() = std::move(reporter); }

QString LocateHelpFile(const QString& programDir) {
    QString beside = programDir + HelpFileName;
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QDir::cleanPath(programDir + QStringLiteral(KESTOVA_HELP_DIR) + QLatin1Char('/') + HelpFileName);
}

void InstallHelpViewer(const QString& helpFilePath) {
    struct THelp {
        QString Path;
        THelpFile File;
        QPointer<THelpViewer> Viewer;
    };
    auto help = std::make_shared<THelp>();
    help->Path = helpFilePath;
    HelpRequest::SetHandler([help](QWidget* owner, int topic) {
        if (!help->File.IsLoaded() && !help->File.Load(help->Path)) {
            ReportHelpError(owner, help->File.ErrorText());
            return;
        }
        if (!help->File.Holds(topic)) {
            ReportHelpError(owner, help->File.UnknownTopicText(topic));
            return;
        }
        if (!help->Viewer) {
            help->Viewer = new THelpViewer(help->File);
        }
        help->Viewer->ShowTopic(owner, topic);
    });
}

THelpViewer::THelpViewer(const THelpFile& file)
    : file_(file), contents_(new QListWidget), browser_(new TTopicBrowser(file_, nullptr)) {
    setWindowTitle(ViewerCaption);
    setAttribute(Qt::WA_QuitOnClose, false);

    QToolBar* tools = addToolBar(QStringLiteral("Navigation"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* contents = tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Contents"));
    contents->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    contents->setToolTip(QStringLiteral("Show the list of help topics (Alt+Home)"));
    back_ = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    back_->setShortcut(QKeySequence::Back);
    back_->setToolTip(QStringLiteral("Go back to the topic shown before (Alt+Left)"));
    back_->setEnabled(false);
    forward_ = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"));
    forward_->setShortcut(QKeySequence::Forward);
    forward_->setToolTip(QStringLiteral("Go forward again (Alt+Right)"));
    forward_->setEnabled(false);

    for (const THelpTopic& topic : file_.Topics()) {
        auto* item = new QListWidgetItem(topic.Title, contents_);
        item->setData(Qt::UserRole, topic.Number);
    }
    contents_->setAccessibleName(QStringLiteral("Help topics"));
    browser_->setAccessibleName(QStringLiteral("Help text"));
    browser_->setOpenLinks(false);

    auto* split = new QSplitter;
    split->addWidget(contents_);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({210, 550});
    setCentralWidget(split);
    ResizeWithinScreen(*this, {780, 560});

    connect(contents, &QAction::triggered, this, [this] { GoTo(0); });
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpViewer::FollowLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, &THelpViewer::TopicShown);
    connect(contents_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) {
            GoTo(item->data(Qt::UserRole).toInt());
        }
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void THelpViewer::ShowTopic(QWidget* owner, int topic) {
    if (!file_.Holds(topic)) {
        ReportHelpError(owner, file_.UnknownTopicText(topic));
        return;
    }
    // While a dialog is open, only its own windows take input, so the viewer joins the dialog.
    QWidget* window = QApplication::activeModalWidget();
    if (!window && owner) {
        window = owner->window();
    }
    AttachTo(window);
    GoTo(topic);
    if (!placed_) {
        const QScreen* screen = window ? window->screen() : QApplication::primaryScreen();
        move(screen->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    show();
    raise();
    // activateWindow() leaves a window alone whose owner is active, taking it for active too.
    windowHandle()->requestActivate();
}

int THelpViewer::CurrentTopic() const { return TopicOfUrl(browser_->source()).value_or(-1); }

void THelpViewer::GoTo(int topic) {
    if (!file_.Holds(topic)) {
        ReportHelpError(this, file_.UnknownTopicText(topic));
        return;
    }
    browser_->setSource(PlaceUrl(file_, topic));
}

void THelpViewer::FollowLink(const QUrl& link) {
    if (const std::optional<int> topic = TopicOfLink(link)) {
        GoTo(*topic);
    }
}

// The browser tells of a new page before its source() has moved on to it, so the page comes from
// the signal.
void THelpViewer::TopicShown(const QUrl& page) {
    const int topic = TopicOfUrl(page).value_or(-1);
    const THelpTopic* shown = file_.Find(topic);
    setWindowTitle(shown ? shown->Title + QStringLiteral(" - ") + ViewerCaption : ViewerCaption);
    const QSignalBlocker quiet(contents_);
    for (int row = 0; row < contents_->count(); ++row) {
        if (contents_->item(row)->data(Qt::UserRole).toInt() == topic) {
            contents_->setCurrentRow(row);
        }
    }
}

// The viewer is a window of its own that belongs to the window it was opened from; it follows
// that window when it moves on to another one.
void THelpViewer::AttachTo(QWidget* window) {
    // A window that the viewer itself owns (a message about help) cannot own it in turn.
    if (window == parentWidget() || (window && isAncestorOf(window))) {
        return;
    }
    const bool visible = isVisible();
    const QRect place = geometry();
    if (parentWidget()) {
        parentWidget()->removeEventFilter(this);
    }
    setParent(window, Qt::Window);
    if (window) {
        window->installEventFilter(this);
    }
    if (placed_) {
        setGeometry(place);
    }
    setVisible(visible);
}

bool THelpViewer::eventFilter(QObject* watched, QEvent* event) {
    // A dialog that closes hands the viewer on to its own owner (or leaves it on its own) rather than
    // taking it along; when the main window closes, help closes with it.
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
        if (QWidget* next = parentWidget()->parentWidget()) {
            AttachTo(next->window());
        } else if (qobject_cast<QDialog*>(parentWidget())) {
            AttachTo(nullptr);
        } else {
            hide();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
