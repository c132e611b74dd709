// SPDX-License-Identifier: GPL-3.0-or-later
// The main window opening hostile files through its File menu, then analysing whatever it loaded:
// the fuzzers' corpora, the files of values no analysis can store, and cut and bit-flipped copies
// of the example portfolio. No file may end the program or leave it waiting: every failure shows a
// box, and one window takes every file in turn, so each must leave it usable for the next.
#include <memory>
#include <random>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "FileContents.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "forms/DisplayResults.h"
#include "forms/Main.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/FileDialog.h"
#include "platform/MessageBoxes.h"

namespace {

void AddFolder(const QString& folder, const QString& label) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(label + "/" + name)) << FileContents(dir.filePath(name));
    }
}

} // namespace

class MainHostileFilesTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    int opened_ = 0;

    QString Caption() const { return window_->windowTitle(); }

    // The texts of the boxes shown, but for the question whether to save the file before (the
    // typing at the end of each row changes it).
    static QStringList Reports() {
        QStringList texts;
        for (const TShownMessageBox& box : TMessageBoxes::Shown()) {
            if (box.Kind != TMsgKind::Confirmation) {
                texts << box.Text;
            }
        }
        return texts;
    }

    void OpenThroughMenu(const QString& path) {
        TFileDialog::QueueFileName(path);
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(C().File1->isVisible());
        QTest::keyClick(C().File1, Qt::Key_O);
        QTRY_VERIFY(!C().File1->isVisible());
    }

    // Clicks the analyze button; true when the results window opened (it is closed at once).
    bool Analyze() {
        auto opened = std::make_shared<bool>(false);
        const auto pending = WhenModalOpens<TfrmDisplayResults>([opened](TfrmDisplayResults&) { *opened = true; });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        *pending = false;
        return *opened;
    }

private slots:
    void initTestCase() {
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(SetUpWindow());
    }
    void cleanupTestCase() { TearDownWindow(); }

    void everyFileLeavesTheWindowUsable_data() {
        QTest::addColumn<QByteArray>("bytes");
        AddFolder(KESTOVA_READER_CORPUS, "reader corpus");
        AddFolder(KESTOVA_ANALYSIS_CORPUS, "analysis corpus");
        AddFolder(KESTOVA_WRITTEN_PORTFOLIOS, "written");
        const QByteArray example = FileContents(KESTOVA_EXAMPLE_PORTFOLIO);
        QVERIFY(!example.isEmpty());
        for (qsizetype length = 0; length < example.size(); length += 3) {
            QTest::newRow(qPrintable(QString("example cut to %1").arg(length))) << example.left(length);
        }
        std::mt19937 random(20261222);
        std::uniform_int_distribution<qsizetype> byte(0, example.size() - 1);
        std::uniform_int_distribution<int> bit(0, 7);
        for (int flip = 0; flip < 300; ++flip) {
            QByteArray flipped = example;
            const qsizetype at = byte(random);
            const int which = bit(random);
            flipped[at] = char(flipped[at] ^ (1 << which));
            QTest::newRow(qPrintable(QString("example bit %1 of byte %2").arg(which).arg(at))) << flipped;
        }
    }
    void everyFileLeavesTheWindowUsable() {
        QFETCH(QByteArray, bytes);
        // A name of its own, so that the caption tells whether this file was loaded.
        const QString name = QString("hostile-%1").arg(++opened_);
        const QString path = profile_->FilePath(name + ".prt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        // Changes of the file before are not saved.
        if (window_->Modified()) {
            TMessageBoxes::QueueAnswer(TMsgAnswer::No);
        }
        TMessageBoxes::ClearShown();
        // Offscreen, no window manager gives the activation back when a results window closes.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));

        OpenThroughMenu(path);

        const bool loaded = Caption().endsWith(" - " + name);
        QVERIFY2(loaded == Reports().isEmpty(), qPrintable(Caption() + " | " + Reports().join(" | ")));
        TMessageBoxes::ClearShown();
        const bool analysed = Analyze();
        QVERIFY2(analysed != !Reports().isEmpty(), qPrintable("analysed: " + Reports().join(" | ")));

        // The window takes typing and the next command.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(window_->isVisible());
        QVERIFY(!C().btnAnalyze->isDown());
        // With holdings the amount invested now is their sum and not typed; the amount to invest is.
        TEdit* amount = C().mskInvested->isReadOnly() ? C().mskToInvest : C().mskInvested;
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "12");
        QCOMPARE(amount->text(), QString("12"));
    }
};

// The program's application object, whose handler turns an error of a command into a box.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    MainHostileFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainHostileFilesTest.moc"
