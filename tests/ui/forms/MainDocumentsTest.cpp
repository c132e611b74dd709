// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a document program, driven through its menus and shortcuts: New, Open, Save,
// Save As, the recent files, dropped files, the close question, the start from the settings or
// the command line, and saves that fail on a read-only folder, a full disk or a folder in the way.
// Each test has a profile of its own (settings and working folder) and a home folder of its own;
// the file dialogs and message boxes answer from their queues.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <iterator>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DragAndDrop.h"
#include "FileContents.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "PortfolioFixtures.h"
#include "forms/AboutDlg.h"
#include "forms/FundEditor.h"
#include "forms/Main.h"
#include "logic/DocumentSettings.h"
#include "platform/AlertPicture.h"
#include "platform/Edit.h"
#include "platform/FileDialog.h"
#include "platform/FileDrag.h"
#include "platform/HelpRequest.h"
#include "platform/SettingsKey.h"
#include "platform/SortedList.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"
#include "portfolio/PortfolioFile.h"

namespace {

// Follows the file's path in the error box of a save that fails; the tests add a blank line and
// the reason after it.
const QString SaveFailure = " cannot be saved.  Try saving\nunder a different filename.";

// Hidden names are listed too, so a temporary file left behind under a dot name would show when
// two listings are compared. The names come sorted, which lets the tests compare whole lists.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A small file system of its own at a folder, for faults that file modes cannot make for root:
// mounted for the life of the object.
class TScratchMount {
public:
    // The folder is made first because a mount point must exist. Without the right to mount,
    // mounted_ stays false and the folder is an ordinary one, so callers ask Mounted() before they
    // rely on the fault.
    explicit TScratchMount(const QString& folder) : folder_(folder.toStdString()) {
        QDir().mkpath(folder);
        // 64 KiB holds the small portfolio files of the tests and is full after at most 16 blocks
        // of 4096 bytes.
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TScratchMount() {
        // Only a mount of this object's own is undone. MNT_DETACH takes the folder out of the tree
        // at once, even if something in it is still in use.
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    // A copy would unmount the same folder a second time.
    TScratchMount(const TScratchMount&) = delete;
    TScratchMount& operator=(const TScratchMount&) = delete;

    bool Mounted() const { return mounted_; }
    // Remounts the same file system with writing forbidden, so the files already in it stay
    // readable. Whatever a test needs in the folder must be written before this call.
    bool MakeReadOnly() const {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }

private:
    // Kept for the destructor, which needs the path again to unmount.
    std::string folder_;
    bool mounted_ = false;
};

// Fills the file system of folder until no byte more fits.
bool FillUp(const QString& folder) {
    // The filler stays in the folder after the return, since it is what keeps the disk full;
    // listings taken later include it.
    QFile filler(folder + "/filler");
    if (!filler.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray block(4096, 'x');
    // QFile buffers what it is given, so write() alone could succeed with no room left. The flush
    // hands each block to the file system, and the first one refused ends the loop.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

// HOME pointed at a new, empty folder for the life of the object: the documents folder the save
// dialog starts in lies there.
class TScratchHome {
public:
    // The old value is read while the members are built, before the body replaces it.
    TScratchHome() : oldHome_(qgetenv("HOME")) { qputenv("HOME", folder_.path().toLocal8Bit()); }
    // HOME is put back before the members go, so it does not name the temporary folder once that
    // is removed.
    ~TScratchHome() { qputenv("HOME", oldHome_); }
    TScratchHome(const TScratchHome&) = delete;
    TScratchHome& operator=(const TScratchHome&) = delete;

    // False when the temporary folder could not be created; HOME is then of no use to a test, so
    // init() checks this first.
    bool IsValid() const { return folder_.isValid(); }
    QString Folder() const { return folder_.path(); }

private:
    QByteArray oldHome_;
    QTemporaryDir folder_;
};

} // namespace

// QObject has to be the first base class for moc. Qt Test runs each private slot as a test of its
// own, with init() before it and cleanup() after it; a slot whose name ends in _data supplies the
// rows for the test of the same name.
class MainDocumentsTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    // Held by pointer so that init() can make a fresh home for each test and cleanup() can drop it
    // at a chosen moment, after the window.
    std::unique_ptr<TScratchHome> home_;

    // The path of a name inside the test's profile folder, which is also the working folder; the
    // file need not exist.
    QString PathOf(const QString& name) const { return profile_->FilePath(name); }
    // init() creates this folder; a test for a home without one removes it before the window
    // starts.
    QString Documents() const { return home_->Folder() + "/Documents"; }

    // A portfolio file with one fund named after the file and the amount invested.
    QString PortfolioFile(const QString& name, std::int32_t invested) const {
        // Needs only the profile, not a window, so a test can lay out files before the start. The
        // amount tells the files apart on screen: a test that opens the file with 2 invested looks
        // for "2" in the amount field.
        TPortfolioInfo portfolio;
        portfolio.Invested = invested;
        // The folder and the extension drop out of the fund's name: "disk/Old.prt" gives "Fund of
        // Old".
        AddFund(portfolio, "Fund of " + QFileInfo(name).baseName().toStdString(), 6.5, 50.0L, 50.0L, 0.0L);
        const QString path = PathOf(name);
        const bool saved = WritePortfolioFile(path.toStdString(), portfolio).Saved;
        // An empty path stands for a failed write, because QVERIFY cannot be used in a function
        // that returns a value.
        return saved ? path : QString();
    }

    // Opens a menu of the menu bar with its Alt key, as a user would.
    QMenu* OpenMenu(QMenu* menu, Qt::Key accessKey) {
        // The menu opens through the event loop, so its appearance is waited for. The null pointer
        // on a timeout leaves the check to the caller, which can use QVERIFY where this function
        // cannot.
        QTest::keyClick(window_.get(), accessKey, Qt::AltModifier);
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
            return nullptr;
        }
        return menu;
    }

    // Chooses a File menu item by its access key.
    void ChooseFileItem(Qt::Key itemKey) {
        // A failing QVERIFY leaves only this helper, and the test goes on with the failure
        // recorded. Answers for dialogs and boxes must be queued before the call, because the
        // chosen command asks for them while it runs.
        QMenu* menu = OpenMenu(C().File1, Qt::Key_F);
        QVERIFY(menu != nullptr);
        QTest::keyClick(menu, itemKey);
        QTRY_VERIFY(!menu->isVisible());
    }

    // Chooses a menu item that has no access key: down the menu to it, then Enter.
    void ChooseByArrows(QMenu* menu, Qt::Key accessKey, QAction* item) {
        QVERIFY(OpenMenu(menu, accessKey) != nullptr);
        // The arrow keys cannot reach a hidden item, so this failure is told apart from a wrong
        // order in the menu.
        QVERIFY(item->isVisible());
        // The limit of 20 steps ends the loop if the item never becomes the active one; the
        // comparison below then fails instead of the test hanging.
        for (int steps = 0; menu->activeAction() != item && steps < 20; ++steps) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QCOMPARE(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
    }

    // If the portfolio on screen is Modified, opening also asks whether to save it, so the test
    // must queue that answer as well or clear Modified first.
    void OpenThroughMenu(const QString& path) {
        TFileDialog::QueueFileName(path);
        ChooseFileItem(Qt::Key_O);
    }

    // The text is handed over as the user would type it, so it may lack the extension that the
    // program adds.
    void SaveAsThroughMenu(const QString& typed) {
        TFileDialog::QueueFileName(typed);
        ChooseFileItem(Qt::Key_V);
    }

    // Types a 5 after what the amount field holds: 1 becomes 15, and the 0 of a new portfolio
    // becomes 05. This also sets Modified.
    void Edit() { QTest::keyClicks(C().mskInvested, "5"); }

    // The texts in the order the boxes appeared, since the start of the test or the last
    // ClearShown(). Comparing the whole list also proves that no further box came up.
    QStringList Boxes() const {
        QStringList texts;
        for (const TShownMessageBox& box : TMessageBoxes::Shown()) {
            texts << box.Text;
        }
        return texts;
    }

    // The captions come from the list on screen, so they show what the user sees and not what the
    // portfolio holds in memory.
    QStringList FundRows() const {
        QStringList captions;
        for (int i = 0; i < C().lstFunds->RowCount(); ++i) {
            captions << C().lstFunds->Row(i)->Caption();
        }
        return captions;
    }

    // The recent-file items as the File menu shows them once opened: the captions of the visible
    // ones, and whether the separator above them shows.
    // The recent-file items' captions as the menu shows them, numbered from the newest.
    static QStringList Numbered(const QStringList& captions) {
        QStringList numbered;
        for (int i = 0; i < captions.size(); ++i) {
            // The digit after & is the access key: {"A", "B"} gives "&1 A" and "&2 B". The caption
            // is filled in last, so a percent sign in it is left alone. An & in a caption must be
            // doubled by the caller.
            numbered << QString("&%1 %2").arg(i + 1).arg(captions[i]);
        }
        return numbered;
    }

    std::pair<QStringList, bool> RecentItems() {
        QMenu* menu = OpenMenu(C().File1, Qt::Key_F);
        if (menu == nullptr) {
            return {};
        }
        QStringList captions;
        // An unused place in the recent files is a hidden item, so it is passed over and not
        // returned as an empty caption.
        for (QAction* item : C().MRU) {
            if (item->isVisible()) {
                captions << item->text();
            }
        }
        const bool separator = C().MRUSeparator->isVisible();
        // Closed without choosing anything, so that the next keys of the test reach the window and
        // not the menu.
        menu->close();
        return {captions, separator};
    }

    QString Caption() const { return window_->windowTitle(); }

    // Opens the settings key anew on each call, so it gives what has been stored by then and not
    // what the window still holds in memory.
    std::string StoredValue(const char* name) const { return TSettingsKey(SettingsKeyPath).Read(name); }

private slots:
    // Several tests close the main window and carry on; without this, closing the last window
    // would ask the application to quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The window is not started here: each test calls StartWindow() itself, after it has laid out
    // the files and settings that the start is to find.
    void init() {
        QVERIFY(SetUpProfile());
        home_ = std::make_unique<TScratchHome>();
        QVERIFY(home_->IsValid());
        QVERIFY(QDir(home_->Folder()).mkdir("Documents"));
    }
    void cleanup() {
        // The window goes first because it stores its settings as it is destroyed; the profile and
        // the home folder must not be gone from under it.
        TearDownWindow();
        home_.reset();
    }

    void aNewProfileStartsWithANewPortfolioAndHidesTheRecentFiles() {
        QVERIFY(StartWindow());
        // A new portfolio counts as unsaved from the start, which is why many tests below clear
        // Modified or queue a No before they open a file.
        QVERIFY(window_->Modified());
        QCOMPARE(QString::fromStdString(CurrentFile), QString("New Portfolio.prt"));
        QCOMPARE(Caption(), QString("Kestova! Mutual Funds v1.2 - New Portfolio"));
        QVERIFY(TMessageBoxes::Shown().empty());
        const auto [captions, separator] = RecentItems();
        QVERIFY(captions.isEmpty());
        QVERIFY(!separator);
        QVERIFY(window_->FileDrag()->EnableDrop());
        // The new key was written with its defaults.
        QCOMPARE(StoredValue("LastFile"), std::string("New Portfolio.prt"));
        QVERIFY(QFile::exists(profile_->SettingsFile()));
    }

    void theMenusHoldTheirItemsAndShortcuts() {
        QVERIFY(StartWindow());
        QCOMPARE(window_->menuBar()->actions().size(), 2);
        QCOMPARE(C().File1->title(), QString("&File"));
        QCOMPARE(C().Help1->title(), QString("Hel&p"));
        QCOMPARE(C().mnuFileNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(C().Open1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(C().Save1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(C().Exit1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
        QStringList file;
        for (QAction* item : C().File1->actions()) {
            file << (item->isSeparator() ? "-" : item->text());
        }
        // The three empty texts are the places for recent files, which have no captions yet in a
        // new profile; they are hidden, but actions() lists them all the same.
        QCOMPARE(file, QStringList({"&New...", "&Open...", "&Save", "Sa&ve As...", "-", "&Import Funds...",
                                    "&Export Funds...", "Import &Holdings...", "-", "", "", "", "-", "E&xit"}));
        QStringList help;
        for (QAction* item : C().Help1->actions()) {
            help << (item->isSeparator() ? "-" : item->text());
        }
        QCOMPARE(help, QStringList({"&Contents\tF1", "&Mutual Fund Concepts", "Using the &Software",
                                    "Miscellaneous Information", "-", "A&bout..."}));
    }

    // The list has three places and keeps duplicates. Plan 1 opened twice fills two of them, Plan
    // 2 makes it 2, 1, 1, and Plan 3 pushes out the oldest entry, which leaves 3, 2, 1.
    void openingTheSameFileTwiceAndAFourthFile() {
        QVERIFY(StartWindow());
        QVector<QString> files;
        for (int i = 1; i <= 3; ++i) {
            files << PortfolioFile(QString("Plan %1.prt").arg(i), i);
        }
        // One answer is enough: opening the first file clears Modified, so the later openings ask
        // nothing. The comparison of the boxes below holds them to that.
        TMessageBoxes::QueueAnswer(TMsgAnswer::No); // the new portfolio is not saved
        OpenThroughMenu(files[0]);
        OpenThroughMenu(files[0]);
        QCOMPARE(RecentItems(), std::make_pair(Numbered({files[0], files[0]}), true));
        OpenThroughMenu(files[1]);
        OpenThroughMenu(files[2]);
        QCOMPARE(RecentItems().first, Numbered({files[2], files[1], files[0]}));
        QCOMPARE(C().mskInvested->text(), QString("3"));
        QCOMPARE(FundRows(), QStringList({"Fund of Plan 3"}));
        QCOMPARE(Caption(), QString("Kestova! Mutual Funds v1.2 - Plan 3"));
        QVERIFY(!window_->Modified());
        QCOMPARE(Boxes(), QStringList({"Do you want to save New Portfolio.prt?\nIt has never been saved: Yes opens "
                                       "the Save As dialog to choose its folder and name."}));
        const TFileDialog::TRequest& asked = TFileDialog::Answered().front();
        QCOMPARE(asked.Kind, TFileDialog::TKind::Open);
        QCOMPARE(asked.Filter, QString("Kestova! Mutual Funds File (*.prt)"));
        QCOMPARE(asked.DefaultSuffix, QString("prt"));
    }

    void recentItemsNameFilesInTheProgramsFolderAlone() {
        QVERIFY(StartWindow());
        window_->SetModified(false);
        // This file lies directly in the folder that becomes the program's, so its caption is the
        // bare name. The other lies one folder deeper and keeps its full path, with & doubled so
        // that the menu shows it as a character.
        const QString inside = PortfolioFile("Inside.prt", 1);
        QDir().mkpath(PathOf("elsewhere"));
        const QString outside = PortfolioFile("elsewhere/Outside & More.prt", 2);
        OpenThroughMenu(inside);
        OpenThroughMenu(outside);
        // Set only after both files were opened, so the captions have to be worked out again from
        // the stored paths for the short name to appear.
        ProgramDir = profile_->Folder().toUpper().toStdString() + "/"; // the same folder in other letter case
        QCOMPARE(RecentItems().first, Numbered({QString(outside).replace('&', "&&"), "Inside.prt"}));
        ChooseFileItem(Qt::Key_2); // the recent items' access keys are their numbers
        QCOMPARE(C().mskInvested->text(), QString("1"));
    }

    void aRecentFileThatIsGoneIsOnlyReported() {
        QVERIFY(StartWindow());
        window_->SetModified(false);
        const QString gone = PortfolioFile("Gone.prt", 1);
        OpenThroughMenu(gone);
        QFile::remove(gone);
        // The edit sets Modified, yet the only box is the one about the missing file: the file is
        // looked for before the question about saving. The recent item and the edited amount, 1
        // then 15, both stay.
        Edit();
        ChooseFileItem(Qt::Key_1);
        QCOMPARE(Boxes(), QStringList({"Unable to locate " + gone + "."}));
        QCOMPARE(TMessageBoxes::Shown().front().Kind, TMsgKind::Warning);
        QCOMPARE(RecentItems().first, Numbered({gone}));
        QCOMPARE(C().mskInvested->text(), QString("15"));
    }

    void saveAsAppendsTheExtensionAndAsksBeforeOverwriting() {
        QVERIFY(StartWindow());
        Edit();
        SaveAsThroughMenu(PathOf("Retirement"));
        const QString saved = PathOf("Retirement.prt");
        QVERIFY(QFile::exists(saved));
        QVERIFY(!QFile::exists(PathOf("Retirement")));
        // The proposed path is the documents folder with the new portfolio's name, although
        // CurrentFile held only a bare name at this point.
        QCOMPARE(TFileDialog::Answered().back().FileName, Documents() + "/New Portfolio.prt");
        QCOMPARE(QString::fromStdString(CurrentFile), saved);
        QCOMPARE(Caption(), QString("Kestova! Mutual Funds v1.2 - Retirement"));
        QVERIFY(!window_->Modified());
        QVERIFY(TMessageBoxes::Shown().empty());
        // Holds the amount 5. It is compared after the No, when the file must be unchanged, and
        // after the Yes, when it must differ because 55 was saved.
        const QByteArray first = FileContents(saved);

        Edit(); // 05 -> 055
        TMessageBoxes::QueueAnswer(TMsgAnswer::No);
        SaveAsThroughMenu(PathOf("Retirement"));
        QCOMPARE(TFileDialog::Answered().back().FileName, saved); // the dialog starts at CurrentFile
        // The question names the file with its extension although the typed name had none, so the
        // extension is added before the check for an existing file.
        QCOMPARE(Boxes(), QStringList({saved + " exists.  Overwrite?"}));
        QCOMPARE(TMessageBoxes::Shown().back().Buttons, TMsgButtons::YesNo);
        QCOMPARE(FileContents(saved), first);
        QVERIFY(window_->Modified());

        TMessageBoxes::QueueAnswer(TMsgAnswer::Yes);
        SaveAsThroughMenu(PathOf("Retirement"));
        QVERIFY(FileContents(saved) != first);
        QVERIFY(!window_->Modified());
    }

    void closingAfterASuccessfulSaveAsAsksNothing() {
        QVERIFY(StartWindow());
        Edit();
        SaveAsThroughMenu(PathOf("Closing.prt"));
        // The successful save cleared Modified, so Exit closes without a question. No answer is
        // queued, and the empty list of boxes confirms that none was needed.
        QTest::keyClick(C().mskInvested, Qt::Key_F4, Qt::ControlModifier); // Exit
        QTRY_VERIFY(!window_->isVisible());
        QVERIFY(TMessageBoxes::Shown().empty());
    }

    // firstBox: the box before "Unable to load", after the file's path; size: above the bytes'
    // size, the file goes on to it as a hole.
    void unreadableFilesLeaveThePortfolioOnScreen_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("firstBox");
        QTest::addColumn<qint64>("size");
        TPortfolioInfo portfolio;
        AddFund(portfolio, "Fund", 6.5, 50.0L, 50.0L, 0.0L);
        const std::vector<std::uint8_t> image = PortfolioImage(portfolio);
        // A valid file with a single fund, from which most of the rows below make their damaged
        // copies by changing as little as possible.
        const QByteArray good(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
        QByteArray wrong = good;
        wrong[1] = 'o';
        QTest::newRow("wrong signature") << wrong << QString() << qint64(0);
        // Ten bytes short, the file ends inside its only fund record, while the signature and the
        // fund count before it are intact.
        QTest::newRow("cut in the fund record")
            << good.left(good.size() - 10) << QString(" is not a valid file or is corrupted.") << qint64(0);
        // Another program's file, as a portfolio's JSON of 200 bytes is.
        QTest::newRow("a text of 200 bytes") << QByteArray(200, 'x').replace(0, 1, "{") << QString() << qint64(0);
        QByteArray many = good;
        // In hexadecimal 1555555, stored from byte 89 on with the lowest byte first: 55, 55, 55,
        // 01.
        const std::int32_t count = 22369621;
        for (int i = 0; i < 4; ++i) {
            many[89 + i] = char(std::uint32_t(count) >> (8 * i));
        }
        // The size is just what the count calls for: 93 bytes up to the end of the count and 96
        // for each fund, 2,147,483,709 in all. So the limit on funds is what rejects the file, not
        // a missing end. The LL keeps the sum, which is above the largest 32-bit int, from
        // overflowing.
        QTest::newRow("more funds than a file may hold")
            << many << QString(" holds 22,369,621 funds; this program reads at most 100,000.")
            << qint64(93 + 96LL * count);
    }
    void unreadableFilesLeaveThePortfolioOnScreen() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, firstBox);
        QFETCH(qint64, size);
        QVERIFY(StartWindow());
        TMessageBoxes::QueueAnswer(TMsgAnswer::No); // the new portfolio is not saved
        OpenThroughMenu(PortfolioFile("Shown.prt", 4));
        // Drops the question about the new portfolio, so that the list holds only the boxes of the
        // failed opening.
        TMessageBoxes::ClearShown();
        const QString broken = PathOf("Broken.prt");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (size > bytes.size()) {
            // Only the row with too many funds gets here. Growing the file by resize writes no
            // data, so two gigabytes cost next to no disk space or time.
            QVERIFY(file.resize(size));
        }
        file.close();

        OpenThroughMenu(broken);

        QStringList expected;
        if (!firstBox.isEmpty()) {
            expected << broken + firstBox;
        }
        expected << "Unable to load " + broken;
        QCOMPARE(Boxes(), expected);
        // The amount, funds, caption, CurrentFile and Modified all still belong to Shown.prt: a
        // failed read must not touch any of them, not even when it breaks off halfway through the
        // file.
        QCOMPARE(C().mskInvested->text(), QString("4"));
        QCOMPARE(FundRows(), QStringList({"Fund of Shown"}));
        QCOMPARE(Caption(), QString("Kestova! Mutual Funds v1.2 - Shown"));
        QCOMPARE(QString::fromStdString(CurrentFile), PathOf("Shown.prt"));
        QVERIFY(!window_->Modified());
    }

    void noBeforeOpeningDiscardsTheChanges() {
        const QString first = PortfolioFile("First.prt", 1);
        QVERIFY(StartWindow({first}));
        const QByteArray before = FileContents(first);
        Edit();
        TMessageBoxes::QueueAnswer(TMsgAnswer::No);
        OpenThroughMenu(PortfolioFile("Second.prt", 2));
        QCOMPARE(Boxes(), QStringList({"Do you want to save " + first + "?"}));
        // Before opening, the question has no Cancel; only the close question offers one.
        QCOMPARE(TMessageBoxes::Shown().front().Buttons, TMsgButtons::YesNo);
        QCOMPARE(FileContents(first), before);
        QCOMPARE(C().mskInvested->text(), QString("2"));
    }

    void aFailedSaveAfterYesKeepsThePortfolio() {
        const QString first = PortfolioFile("First.prt", 1);
        QVERIFY(StartWindow({first}));
        // The file is swapped for a folder after the start has read it. Unlike a file mode, a
        // folder in the way stops the save for root as well.
        QVERIFY(QFile::remove(first));
        QVERIFY(QDir().mkpath(first)); // a folder where the save would go
        Edit();
        TMessageBoxes::QueueAnswer(TMsgAnswer::Yes);
        OpenThroughMenu(PortfolioFile("Other.prt", 2));
        QCOMPARE(Boxes(),
                 QStringList({"Do you want to save " + first + "?",
                              first + SaveFailure + "\n\nCannot replace " + first + ": it is a folder, not a file."}));
        QCOMPARE(TMessageBoxes::Shown().back().Kind, TMsgKind::Error);
        QCOMPARE(C().mskInvested->text(), QString("15"));
        QVERIFY(window_->Modified());
        QCOMPARE(QString::fromStdString(CurrentFile), first);
        // Neither the file that was to be opened nor the one given at the start is listed: the
        // first was never opened, and a start file does not become a recent one.
        QCOMPARE(RecentItems().first, QStringList());
    }

    // A portfolio that has never been saved, after a start without a file (its name bare, in the
    // working folder) or after New (in the program's folder), is saved only through the save
    // dialog, which proposes "New Portfolio.prt" in the documents folder, else the home folder. A
    // cancel there counts as a failed save: nothing is written, opened or closed, and the edits and
    // Modified stay.
    void aNeverSavedPortfolioIsSavedOnlyThroughTheDialog_data() {
        QTest::addColumn<bool>("afterNew");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("documentsFolder");
        QTest::newRow("start, Ctrl+S, chosen") << false << "save" << true << true;
        QTest::newRow("New, Ctrl+S, cancelled") << true << "save" << false << true;
        QTest::newRow("start, Save As, no documents folder") << false << "save as" << true << false;
        QTest::newRow("New, Yes before opening, chosen") << true << "open" << true << true;
        QTest::newRow("start, Yes before opening, cancelled") << false << "open" << false << true;
        QTest::newRow("start, Yes before closing, chosen") << false << "close" << true << true;
        QTest::newRow("New, Yes before closing, cancelled") << true << "close" << false << true;
    }
    void aNeverSavedPortfolioIsSavedOnlyThroughTheDialog() {
        QFETCH(bool, afterNew);
        QFETCH(QString, command);
        QFETCH(bool, chosen);
        QFETCH(bool, documentsFolder);
        if (!documentsFolder) {
            // Has to happen before the window starts and asks for the folder, so that the save
            // dialog falls back to the home folder itself.
            QVERIFY(QDir(Documents()).removeRecursively());
        }
        QVERIFY(QDir().mkpath(PathOf("elsewhere")));
        const QString other = PortfolioFile("elsewhere/Other.prt", 2);
        QVERIFY(StartWindow());
        // A program folder apart from the working folder, so that a file written in either one can
        // be told from the other. It is set after the start, which leaves the start's CurrentFile
        // a bare name.
        const QString programFolder = PathOf("program");
        QVERIFY(QDir().mkpath(programFolder));
        ProgramDir = programFolder.toStdString() + "/";
        if (afterNew) {
            TMessageBoxes::QueueAnswer(TMsgAnswer::Yes);
            ChooseFileItem(Qt::Key_N);
            QCOMPARE(QString::fromStdString(CurrentFile), programFolder + "/New Portfolio.prt");
        }
        Edit();
        // Read from the screen because the row decides what stood in the field before the edit.
        const QString edited = C().mskInvested->text();
        const QString startFile = QString::fromStdString(CurrentFile);
        // Taken once all folders and files of the test are in place, so any difference later on
        // was made by the command under test.
        const QStringList workingFolder = Entries(PathOf("."));
        TMessageBoxes::ClearShown();

        // Outside the profile folder, so a successful save does not change the listing of the
        // working folder.
        const QString target = home_->Folder() + "/Chosen.prt";
        auto queueSaveAnswer = [&] {
            if (chosen) {
                TFileDialog::QueueFileName(target);
            } else {
                TFileDialog::QueueCancel();
            }
        };
        if (command == "save") {
            queueSaveAnswer();
            QTest::keyClick(C().mskInvested, Qt::Key_S, Qt::ControlModifier);
        } else if (command == "save as") {
            queueSaveAnswer();
            ChooseFileItem(Qt::Key_V);
        } else if (command == "open") {
            TMessageBoxes::QueueAnswer(TMsgAnswer::Yes);
            // File dialogs take their answers in the order queued, so the file to open must be
            // queued before the name to save under. The question about saving comes between the
            // two dialogs.
            TFileDialog::QueueFileName(other); // the open dialog comes first
            queueSaveAnswer();
            ChooseFileItem(Qt::Key_O);
        } else {
            TMessageBoxes::QueueAnswer(TMsgAnswer::Yes);
            queueSaveAnswer();
            QTest::keyClick(C().mskInvested, Qt::Key_F4, Qt::ControlModifier); // Exit
        }

        std::vector<TFileDialog::TRequest> saveDialogs;
        // For "open" the list also holds the open dialog. Just one save dialog must remain, so
        // neither a cancel nor a choice may bring it up again.
        std::copy_if(TFileDialog::Answered().begin(), TFileDialog::Answered().end(), std::back_inserter(saveDialogs),
                     [](const TFileDialog::TRequest& asked) { return asked.Kind == TFileDialog::TKind::Save; });
        QCOMPARE(saveDialogs.size(), std::size_t(1));
        QCOMPARE(saveDialogs[0].FileName, (documentsFolder ? Documents() : home_->Folder()) + "/New Portfolio.prt");
        QCOMPARE(saveDialogs[0].Filter, QString("Kestova! Mutual Funds File (*.prt)"));
        QCOMPARE(Entries(programFolder), QStringList());
        QCOMPARE(Entries(PathOf(".")), workingFolder);
        for (const TShownMessageBox& box : TMessageBoxes::Shown()) {
            // A cancelled save dialog is the user's decision, so no error or warning box may
            // follow it; only the questions themselves are allowed.
            QVERIFY2(box.Kind == TMsgKind::Confirmation, qPrintable(box.Text));
        }
        const bool opens = command == "open" && chosen;
        QCOMPARE(window_->isVisible(), command != "close" || !chosen);
        // When the opening goes ahead, the screen shows the 2 of Other.prt. Otherwise the edited
        // amount is still there, even after closing, because a closed window keeps its controls
        // until it is destroyed.
        QCOMPARE(C().mskInvested->text(), opens ? QString("2") : edited);
        QCOMPARE(window_->Modified(), !chosen);
        QCOMPARE(QFile::exists(target), chosen);
        if (chosen) {
            TPortfolioInfo saved;
            QCOMPARE(ReadPortfolioFile(target.toStdString(), saved), TPortfolioReadOutcome::Ok);
            // The number is compared and not the text, since the field may show 05 where the file
            // holds 5.
            QCOMPARE(saved.Invested, edited.toInt());
            // After an opening, CurrentFile is the opened file and not the one just saved,
            // although the edited amount did go to the saved one.
            QCOMPARE(QString::fromStdString(CurrentFile), opens ? other : target);
        } else {
            QCOMPARE(QString::fromStdString(CurrentFile), startFile);
            QCOMPARE(RecentItems().first, QStringList());
        }
    }

    void aNameWithoutADotLeavesTheCaptionEndingInADash() {
        QVERIFY(StartWindow());
        window_->SetModified(false);
        // The dot is put in the folder's name to show that the caption does not take it for the
        // start of an extension in the file name.
        QVERIFY(QDir().mkpath(PathOf("plans.d")));
        OpenThroughMenu(PortfolioFile("plans.d/Plain", 7));
        QCOMPARE(C().mskInvested->text(), QString("7"));
        QCOMPARE(Caption(), QString("Kestova! Mutual Funds v1.2 - "));
    }

    void newAsksAndStartsAnEmptyPortfolio() {
        // A file just read is not Modified, yet New asks all the same: its question is about
        // losing the data in memory, not about unsaved edits.
        QVERIFY(StartWindow({PortfolioFile("Full.prt", 3)}));
        TMessageBoxes::QueueAnswer(TMsgAnswer::No);
        // Sent to another field than the one New moves to, so the check of the focus below means
        // something.
        QTest::keyClick(C().mskToInvest, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(Boxes(), QStringList({"Your current data will be deleted from memory.\n"
                                       "Are you sure you want to create a new portfolio?"}));
        QCOMPARE(C().mskInvested->text(), QString("3"));
        TMessageBoxes::QueueAnswer(TMsgAnswer::Yes);
        ChooseFileItem(Qt::Key_N);
        QCOMPARE(C().mskInvested->text(), QString("0"));
        QCOMPARE(FundRows(), QStringList());
        QCOMPARE(QString::fromStdString(CurrentFile), QString::fromStdString(ProgramDir) + "New Portfolio.prt");
        QCOMPARE(Caption(), QString("Kestova! Mutual Funds v1.2 - New Portfolio"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().mskInvested));
        QTest::keyClicks(C().mskInvested, "250"); // the first amount replaces the 0
        QCOMPARE(C().mskInvested->text(), QString("250"));
        QVERIFY(window_->Modified());
    }

    void saveWritesTheCurrentFileWithoutADialog() {
        const QString path = PortfolioFile("Kept.prt", 3);
        QVERIFY(StartWindow({path}));
        Edit();
        QTest::keyClick(C().mskInvested, Qt::Key_S, Qt::ControlModifier);
        // CurrentFile names a file that exists, so Save writes to it directly; compare the
        // never-saved portfolio, which goes through the dialog.
        QVERIFY(TFileDialog::Answered().empty());
        QVERIFY(!window_->Modified());
        TPortfolioInfo saved;
        QCOMPARE(ReadPortfolioFile(path.toStdString(), saved), TPortfolioReadOutcome::Ok);
        // The 3 of the file with the typed 5 behind it. Reading the file back also shows that the
        // fund came through the save.
        QCOMPARE(saved.Invested, 35);
        QCOMPARE(saved.Funds.Items(0).Name.str(), std::string("Fund of Kept"));
    }

    void startingWithAMissingArgumentFileGivesANewPortfolio() {
        // Written before the start, which reads it. The 9 must not appear: a missing argument
        // leads to a new portfolio and not back to the last file.
        TSettingsKey(SettingsKeyPath).Write("LastFile", PortfolioFile("Last.prt", 9).toStdString());
        QVERIFY(StartWindow({PathOf("Missing.prt")}));
        QVERIFY(TMessageBoxes::Shown().empty());
        QVERIFY(window_->Modified());
        QCOMPARE(QString::fromStdString(CurrentFile), QString("New Portfolio.prt"));
        QCOMPARE(C().mskInvested->text(), QString("0"));
        QCOMPARE(Caption(), QString("Kestova! Mutual Funds v1.2 - New Portfolio"));
    }

    void startingWithAnArgumentOpensItWhateverTheSettingsSay() {
        TSettingsKey(SettingsKeyPath).Write("LastFile", PortfolioFile("Last.prt", 9).toStdString());
        const QString named = PortfolioFile("Named.prt", 11);
        QVERIFY(StartWindow({named}));
        QCOMPARE(C().mskInvested->text(), QString("11"));
        QCOMPARE(QString::fromStdString(CurrentFile), named);
        QVERIFY(!window_->Modified());
        QCOMPARE(RecentItems().first, QStringList()); // not a recent file
    }

    void quittingAndComingBackGivesTheSameFile() {
        QVERIFY(StartWindow());
        Edit();
        SaveAsThroughMenu(PathOf("Mine"));
        const QString other = PortfolioFile("Other.prt", 6);
        // Save As does not add to the recent files. Opening Other.prt and then Mine.prt gives Mine
        // first and Other second, and the third value stays empty; had the save counted, Mine
        // would be there too.
        OpenThroughMenu(other);
        OpenThroughMenu(PathOf("Mine.prt"));
        QVERIFY(window_->close());
        window_.reset(); // the settings are stored as the window goes
        QCOMPARE(StoredValue("LastFile"), PathOf("Mine.prt").toStdString());
        QCOMPARE(StoredValue("MRU1"), PathOf("Mine.prt").toStdString());
        QCOMPARE(StoredValue("MRU2"), other.toStdString());
        QCOMPARE(StoredValue("MRU3"), std::string());

        // The second window uses the same profile, so it finds the last file and the recent files
        // that the first one stored.
        QVERIFY(StartWindow());
        QCOMPARE(C().mskInvested->text(), QString("5"));
        QVERIFY(!window_->Modified());
        QCOMPARE(RecentItems().first, Numbered({PathOf("Mine.prt"), other}));
    }

    void theCloseQuestionCanBeCancelled() {
        QVERIFY(StartWindow());
        window_->SetModified(false);
        // Mixed letter case in the name shows that the question repeats the path just as it was
        // given.
        OpenThroughMenu(PortfolioFile("Mixed CASE.prt", 1));
        Edit();
        TMessageBoxes::QueueAnswer(TMsgAnswer::Cancel);
        // Cancel makes close() return false and leaves Modified set, which is why the second close
        // asks again and needs an answer of its own.
        QVERIFY(!window_->close());
        QCOMPARE(Boxes(), QStringList({"Do you want to save " + PathOf("Mixed CASE.prt") + "?"}));
        QCOMPARE(TMessageBoxes::Shown().front().Buttons, TMsgButtons::YesNoCancel);
        QVERIFY(window_->isVisible());
        TMessageBoxes::QueueAnswer(TMsgAnswer::No);
        QVERIFY(window_->close());
    }

    void aDropOpensOnlyTheLastFile() {
        QVERIFY(StartWindow());
        window_->SetModified(false);
        const QStringList dropped = {PortfolioFile("A.prt", 1), PortfolioFile("B.prt", 2), PortfolioFile("C.prt", 3)};
        // The focus starts on the list, so that its move to the amount field, with the text
        // selected, can be seen to come from the drop.
        C().lstFunds->setFocus();
        const TDragOutcome outcome = DragAndDrop(*C().lstFunds, LocalFiles(dropped));
        QVERIFY(outcome.DropAccepted);
        // All three names are recorded, but only the last file is opened: the amount is 3, and A
        // and B do not appear among the recent files.
        QCOMPARE(window_->FileDrag()->FileCount(), 3);
        QCOMPARE(window_->FileDrag()->NameWithPath(), dropped);
        QCOMPARE(window_->FileDrag()->NameOnly(), QStringList({"A.prt", "B.prt", "C.prt"}));
        QCOMPARE(C().mskInvested->text(), QString("3"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(C().mskInvested));
        QCOMPARE(C().mskInvested->selectedText(), QString("3"));
        QCOMPARE(RecentItems().first, Numbered({dropped[2]}));
        QVERIFY(TMessageBoxes::Shown().empty());

        QFile::remove(dropped[1]);
        // This time the drop goes to the window itself and not to a control in it. The file is
        // gone, so the drop is reported and the portfolio on screen stays.
        DragAndDrop(*window_, LocalFiles({dropped[1]}));
        QCOMPARE(Boxes(), QStringList({"Unable to locate " + dropped[1] + "."}));
        QCOMPARE(C().mskInvested->text(), QString("3"));
    }

    void aDropWhileTheFundEditorIsOpenIsLeftAlone() {
        QVERIFY(StartWindow());
        window_->SetModified(false);
        const QString dropped = PortfolioFile("Dropped.prt", 8);
        // Starts as true so that the test fails if the editor never opens and the lambda below
        // never runs.
        bool droppedOpened = true;
        WhenModalOpens<TfrmFundEditor>([&](TfrmFundEditor&) { // the editor is closed after this
            DragAndDrop(*window_, LocalFiles({dropped}));
            droppedOpened = C().mskInvested->text() == "8";
        });
        // Returns only when the modal editor has closed, so the handler must be registered before
        // the click.
        QTest::mouseClick(C().btnAdd, Qt::LeftButton);
        QVERIFY(!droppedOpened);
        QCOMPARE(C().mskInvested->text(), QString("0"));
        QVERIFY(TMessageBoxes::Shown().empty());
        DragAndDrop(*window_, LocalFiles({dropped})); // once the editor is closed, it opens
        QCOMPARE(C().mskInvested->text(), QString("8"));
    }

    void helpItemsOpenTheirTopics() {
        QVERIFY(StartWindow());
        QMenu* help = OpenMenu(C().Help1, Qt::Key_P);
        QVERIFY(help != nullptr);
        QTest::keyClick(help, Qt::Key_M);
        QVERIFY(OpenMenu(C().Help1, Qt::Key_P) != nullptr);
        QTest::keyClick(help, Qt::Key_S);
        // This item has no access key in its caption, so the arrow keys are the way to reach it.
        ChooseByArrows(C().Help1, Qt::Key_P, C().MiscellaneousInfo1);
        QVERIFY(OpenMenu(C().Help1, Qt::Key_P) != nullptr);
        QTest::keyClick(help, Qt::Key_C);
        QTest::keyClick(C().mskToInvest, Qt::Key_F1);                 // the amount's own topic
        QTest::keyClick(C().mskToInvest, Qt::Key_H, Qt::AltModifier); // the Help button
        // Alt+H belongs to the Help button and Alt+P to the Help menu; the button's key must not
        // open the menu.
        QVERIFY(!C().Help1->isVisible());
        QTRY_COMPARE(helpTopics_.size(), std::size_t(6)); // the button shows its press before it clicks
        QCOMPARE(helpTopics_, std::vector<int>({HelpTopics::MutualFundConcepts, HelpTopics::UsingTheSoftware,
                                                HelpTopics::MiscellaneousInformation, HelpTopics::Contents,
                                                HelpTopics::InvestmentAmounts, HelpTopics::Contents}));
    }

    void aboutOpensTheAboutBox() {
        QVERIFY(StartWindow());
        bool opened = false;
        WhenModalOpens<TfrmAboutDlg>([&](TfrmAboutDlg& about) {
            // The box must belong to the main window. Accepting it ends the modal loop, without
            // which the key click below would not return.
            opened = about.parentWidget() == window_.get();
            about.accept();
        });
        QMenu* help = OpenMenu(C().Help1, Qt::Key_P);
        QVERIFY(help != nullptr);
        QTest::keyClick(help, Qt::Key_B);
        QVERIFY(opened);
    }

    // An unmet Custom goal of the start file stays flagged: the alert shows and the analysis refuses.
    void anAllocationErrorOfTheStartFileIsKept() {
        TPortfolioInfo portfolio;
        portfolio.Goal.Name = "Custom";
        // The portfolio is written with a goal and no funds. The flag and the picture are checked
        // after the start, so reading the file must set them and the rest of the start must not
        // clear them.
        SetGoal(portfolio, 10.0L, 10.0L, 10.0L);
        const QString path = PathOf("Unmet.prt");
        QVERIFY(WritePortfolioFile(path.toStdString(), portfolio).Saved);
        QVERIFY(StartWindow({path}));
        QVERIFY(window_->AllocationError());
        QVERIFY(C().imgAlert1->isVisible());
    }

    // A save that fails keeps the old file byte for byte, leaves no temporary file, and keeps the
    // edited portfolio on screen and Modified set; its box says why, on a line of its own (%1 the
    // file; a read-only folder is one the user may not write, or for root a read-only file system).
    void aFailedSaveKeepsTheOldFileAndTheEdits_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << "read-only"
                                          << (::geteuid() == 0 ? "Cannot replace %1: Read-only file system"
                                                               : "Cannot create a file beside %1: Permission denied");
        QTest::newRow("full disk") << "full"
                                   << "Cannot write %1: No space left on device";
        QTest::newRow("folder in the way") << "folder"
                                           << "Cannot replace %1: it is a folder, not a file";
    }
    void aFailedSaveKeepsTheOldFileAndTheEdits() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        const QString folder = PathOf("disk");
        const bool root = ::geteuid() == 0;
        // A local, so it unmounts when the test function ends, which is before cleanup() runs.
        std::unique_ptr<TScratchMount> mount;
        // A folder in the way needs no mount for any user. The mount has to come before the files
        // are written, or it would hide them.
        if (root && fault != "folder") {
            mount = std::make_unique<TScratchMount>(folder);
            if (!mount->Mounted()) {
                QSKIP("Root needs a file system of its own for this fault, and mounting one is not allowed here.");
            }
        } else if (fault == "full") {
            QSKIP("A full disk needs a small file system of its own, which only root may mount.");
        }
        QDir().mkpath(folder);
        const QString old = PortfolioFile("disk/Old.prt", 1);
        const QByteArray before = FileContents(old);
        QVERIFY(StartWindow({old}));
        Edit();
        // The listing before the fault is made, which is the state that a failed save has to leave
        // behind.
        const QStringList entries = Entries(folder);
        QString target = old;
        if (fault == "read-only") {
            // Made read-only only now, after the file was written and the window has opened it.
            QVERIFY(root ? mount->MakeReadOnly() : ::chmod(folder.toLocal8Bit().constData(), 0555) == 0);
            QTest::keyClick(C().mskInvested, Qt::Key_S, Qt::ControlModifier);
        } else if (fault == "full") {
            QVERIFY(FillUp(folder));
            QTest::keyClick(C().mskInvested, Qt::Key_S, Qt::ControlModifier);
        } else {
            target = PathOf("disk/Taken.prt");
            QVERIFY(QDir().mkpath(target));
            // With a file inside, the folder that blocks the save can be seen to keep its
            // contents.
            QVERIFY(QFile::copy(old, target + "/inside.prt"));
            SaveAsThroughMenu(target);
        }
        const QStringList afterFault = Entries(folder);

        QCOMPARE(Boxes(), QStringList({target + SaveFailure + "\n\n" + reason.arg(target) + "."}));
        QCOMPARE(TMessageBoxes::Shown().front().Kind, TMsgKind::Error);
        QCOMPARE(FileContents(old), before);
        QCOMPARE(Entries(folder), afterFault); // no temporary file
        if (fault == "folder") {
            QCOMPARE(Entries(target), QStringList({"inside.prt"}));
        } else {
            // The filler goes at the end of the list because a capital O sorts before a small f.
            QCOMPARE(Entries(folder), fault == "full" ? entries + QStringList({"filler"}) : entries);
        }
        QCOMPARE(C().mskInvested->text(), QString("15"));
        QCOMPARE(FundRows(), QStringList({"Fund of Old"}));
        QVERIFY(window_->Modified());
        // Write permission is given back so that the profile folder and its contents can be
        // removed afterwards.
        if (!root && fault == "read-only") {
            ::chmod(folder.toLocal8Bit().constData(), 0755);
        }
        // Destroyed here and not in cleanup(), so the window is gone before the folder it works in
        // is unmounted.
        window_.reset();
    }
};

// Supplies main() with a QApplication. The moc output is included below because a class with
// Q_OBJECT that is defined in a .cpp file needs it compiled in the same file.
QTEST_MAIN(MainDocumentsTest)
#include "MainDocumentsTest.moc"
