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

// Each topic is a page of its own in the browser, so that its history holds topics.
QUrl TopicUrl(int topic) { return QUrl(QStringLiteral("help:%1").arg(topic)); }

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
class TopicBrowser : public QTextBrowser {
public:
    TopicBrowser(const HelpFile& file, QWidget* parent) : QTextBrowser(parent), m_file(file) {}

    QVariant loadResource(int type, const QUrl& name) override {
        const std::optional<int> topic = TopicOfUrl(name);
        if (type != QTextDocument::HtmlResource || !topic || !m_file.Find(*topic)) {
            return QTextBrowser::loadResource(type, name);
        }
        return QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
            .arg(m_file.StyleSheet(), m_file.Find(*topic)->Html);
    }

private:
    const HelpFile& m_file;
};

} // namespace

void SetHelpErrorReporter(HelpErrorReporter reporter) { CurrentReporter() = std::move(reporter); }

QString LocateHelpFile(const QString& programDir) {
    const QString beside = programDir + HelpFileName;
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QDir::cleanPath(programDir + QStringLiteral(KESTOVA_HELP_DIR) + QLatin1Char('/') + HelpFileName);
}

void InstallHelpViewer(const QString& helpFilePath) {
    struct Help {
        QString Path;
        HelpFile File;
        QPointer<HelpViewer> Viewer;
    };
    auto help = std::make_shared<Help>();
    help->Path = helpFilePath;
    HelpRequest::SetHandler([help](QWidget* owner, int topic) {
        if (!help->File.IsLoaded() && !help->File.Load(help->Path)) {
            ReportHelpError(owner, help->File.ErrorText());
            return;
        }
        if (!help->File.Find(topic)) {
            ReportHelpError(owner, help->File.UnknownTopicText(topic));
            return;
        }
        if (!help->Viewer) {
            help->Viewer = new HelpViewer(help->File);
        }
        help->Viewer->ShowTopic(owner, topic);
    });
}

HelpViewer::HelpViewer(const HelpFile& file)
    : m_file(file), m_contents(new QListWidget), m_browser(new TopicBrowser(m_file, nullptr)) {
    setWindowTitle(ViewerCaption);
    setAttribute(Qt::WA_QuitOnClose, false);

    QToolBar* tools = addToolBar(QStringLiteral("Navigation"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* contents = tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Contents"));
    contents->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    contents->setToolTip(QStringLiteral("Show the list of help topics (Alt+Home)"));
    m_back = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    m_back->setShortcut(QKeySequence::Back);
    m_back->setToolTip(QStringLiteral("Go back to the topic shown before (Alt+Left)"));
    m_back->setEnabled(false);
    m_forward = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setToolTip(QStringLiteral("Go forward again (Alt+Right)"));
    m_forward->setEnabled(false);

    for (const HelpTopic& topic : m_file.Topics()) {
        auto* item = new QListWidgetItem(topic.Title, m_contents);
        item->setData(Qt::UserRole, topic.Number);
    }
    m_contents->setAccessibleName(QStringLiteral("Help topics"));
    m_browser->setAccessibleName(QStringLiteral("Help text"));
    m_browser->setOpenLinks(false);

    auto* split = new QSplitter;
    split->addWidget(m_contents);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    split->setSizes({210, 550});
    setCentralWidget(split);
    resize(780, 560);

    connect(contents, &QAction::triggered, this, [this] { GoTo(0); });
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::TopicShown);
    connect(m_contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) {
            GoTo(item->data(Qt::UserRole).toInt());
        }
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void HelpViewer::ShowTopic(QWidget* owner, int topic) {
    if (!m_file.Find(topic)) {
        ReportHelpError(owner, m_file.UnknownTopicText(topic));
        return;
    }
    // While a dialog is open, only its own windows take input, so the viewer joins the dialog.
    QWidget* window = QApplication::activeModalWidget();
    if (!window && owner) {
        window = owner->window();
    }
    AttachTo(window);
    GoTo(topic);
    if (!m_placed) {
        const QScreen* screen = window ? window->screen() : QApplication::primaryScreen();
        move(screen->availableGeometry().center() - rect().center());
        m_placed = true;
    }
    show();
    raise();
    // activateWindow() leaves a window alone whose owner is active, taking it for active too.
    windowHandle()->requestActivate();
}

int HelpViewer::CurrentTopic() const { return TopicOfUrl(m_browser->source()).value_or(-1); }

void HelpViewer::GoTo(int topic) {
    if (!m_file.Find(topic)) {
        ReportHelpError(this, m_file.UnknownTopicText(topic));
        return;
    }
    m_browser->setSource(TopicUrl(topic));
}

void HelpViewer::FollowLink(const QUrl& link) {
    if (const std::optional<int> topic = TopicOfLink(link)) {
        GoTo(*topic);
    }
}

// The browser tells of a new page before its source() has moved on to it, so the page comes from
// the signal.
void HelpViewer::TopicShown(const QUrl& page) {
    const int topic = TopicOfUrl(page).value_or(-1);
    const HelpTopic* shown = m_file.Find(topic);
    setWindowTitle(shown ? shown->Title + QStringLiteral(" - ") + ViewerCaption : ViewerCaption);
    const QSignalBlocker quiet(m_contents);
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->data(Qt::UserRole).toInt() == topic) {
            m_contents->setCurrentRow(row);
        }
    }
}

// The viewer is a window of its own that belongs to the window it was opened from; it follows
// that window when it moves on to another one.
void HelpViewer::AttachTo(QWidget* window) {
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
    if (m_placed) {
        setGeometry(place);
    }
    setVisible(visible);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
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
