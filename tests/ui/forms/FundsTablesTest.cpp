// SPDX-License-Identifier: GPL-3.0-or-later
// The fund list from and to a spreadsheet's table in the window, held to what kestova-cli does with
// the same portfolio: File > Export Funds writes what show --csv prints, the results window's
// Export what analyze --csv prints, and File > Import Funds (or a dropped table) adds the funds
// that import reads, refusing a table as import refuses it and a fund name as the fund editor does.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "CliComparison.h"
#include "DragAndDrop.h"
#include "FileContents.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "PortfolioFixtures.h"
#include "forms/DisplayResults.h"
#include "platform/Edit.h"
#include "platform/SortedList.h"
#include "platform/SpinEdit.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"
#include "portfolio/PortfolioFile.h"

namespace {

// Names that a table must quote or that a spreadsheet would take for a formula, a minimum switched
// off with its amount kept, an unticked fund and figures with many places.
void FillAwkwardNames(TPortfolioInfo& portfolio) {
    portfolio.Invested = 12345;
    portfolio.ToInvest = 6789;
    portfolio.Goal.Name = "Custom";
    SetGoal(portfolio, 50.0L, 30.0L, 20.0L);
    AddFund(portfolio, "Quote \"Q\" Fund", 9.123456789, 90.0L, 5.5L, 4.5L, 2500.0L);
    AddFund(portfolio, "Comma, Inc.", 4.75, 0.0L, 96.0L, 4.0L);
    AddFund(portfolio, "Semi;colon", 3.1, 0.0L, 0.0L, 100.0L, 1000.0L);
    AddFund(portfolio, "=SUM(A1)", 7.0, 60.0L, 40.0L, 0.0L);
    AddFund(portfolio, "Fonds Ünïcode", -2.5, 33.3L, 33.3L, 33.4L, std::nullopt, false);
    portfolio.Funds.Items(1).Minimum = 750.0L; // kept behind a minimum that is switched off
}

} // namespace

class FundsTablesTest : public QObject, public TMainWindowFixture {
    Q_OBJECT

    QString PathOf(const QString& name) const { return profile_->FilePath(name); }

    static bool Store(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    void ChooseFileItem(Qt::Key itemKey) {
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(C().File1->isVisible());
        QTest::keyClick(C().File1, itemKey);
        QTRY_VERIFY(!C().File1->isVisible());
    }

    void ImportThroughMenu(const QString& table) {
        TFileDialog::QueueFileName(table);
        ChooseFileItem(Qt::Key_I);
    }

    QStringList FundNames() {
        QStringList names;
        for (int i = 0; i < window_->Portfolio().Funds.Count(); ++i) {
            names << QString::fromStdString(window_->Portfolio().Funds.Items(i).Name.str());
        }
        return names;
    }

    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < C().lstFunds->RowCount(); ++i) {
            rows << C().lstFunds->Row(i)->Caption();
        }
        return rows;
    }

    // The amounts and the goal's shares on screen.
    QStringList ShownInputs() const {
        return {C().mskInvested->text(), C().mskToInvest->text(), C().spinStocks->Text(), C().spinBonds->Text(),
                C().spinCash->Text()};
    }

    // The texts of the boxes shown since the last call.
    static QStringList TakeShownBoxes() {
        QStringList texts;
        for (const TShownMessageBox& box : TMessageBoxes::Shown()) {
            texts << box.Text;
        }
        TMessageBoxes::ClearShown();
        return texts;
    }

    static void PortfolioRows() {
        QTest::addColumn<TPortfolioFill>("fill");
        QTest::newRow("example") << TPortfolioFill();
        QTest::newRow("awkward names") << TPortfolioFill(FillAwkwardNames);
        QTest::newRow("60 funds") << GeneratedCustom(60, 3);
        QTest::newRow("400 funds, all with minimums") << GeneratedCustom(400, 1);
    }

private slots:
    void init() { QVERIFY(SetUpProfile()); }
    void cleanup() { TearDownWindow(); }

    void exportFundsWritesWhatShowCsvPrints_data() { PortfolioRows(); }
    void exportFundsWritesWhatShowCsvPrints() {
        QFETCH(TPortfolioFill, fill);
        const QString portfolio = PortfolioFileOf(PathOf(QTest::currentDataTag() + QString(".prt")), fill);
        QVERIFY(!portfolio.isEmpty());
        QVERIFY(StartWindow({portfolio}));
        TFileDialog::QueueFileName(PathOf("funds")); // ".csv" is added
        ChooseFileItem(Qt::Key_E);
        QCOMPARE(TakeShownBoxes(), QStringList());
        QCOMPARE(FileContents(PathOf("funds.csv")), CliOutput({"show", "--csv", portfolio}));
        QVERIFY(!window_->Modified()); // exporting changes nothing of the portfolio
    }

    void exportResultsWritesWhatAnalyzeCsvPrints_data() { PortfolioRows(); }
    void exportResultsWritesWhatAnalyzeCsvPrints() {
        QFETCH(TPortfolioFill, fill);
        const QString portfolio = PortfolioFileOf(PathOf(QTest::currentDataTag() + QString(".prt")), fill);
        QVERIFY(!portfolio.isEmpty());
        QVERIFY(StartWindow({portfolio}));
        const QString table = PathOf("results.csv");
        auto exported = std::make_shared<bool>(false);
        WhenModalOpens<TfrmDisplayResults>([table, exported](TfrmDisplayResults& form) {
            TFileDialog::QueueFileName(table);
            QTest::mouseClick(form.bitExport, Qt::LeftButton);
            *exported = !TFileDialog::Answered().empty();
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton); // returns when the results window has closed
        QVERIFY2(*exported, qPrintable(TakeShownBoxes().join('|')));
        const QFileInfo file(portfolio); // the results are suggested beside the portfolio, named after it
        QCOMPARE(TFileDialog::Answered().back().FileName, file.absolutePath() + "/" + file.baseName() + " results.csv");
        QCOMPARE(TakeShownBoxes(), QStringList());
        QCOMPARE(FileContents(table), CliOutput({"analyze", "--csv", portfolio}));
    }

    // A new portfolio with the example's funds imported is the file that import writes of them; the
    // example with more funds imported keeps its amounts and goal, the new funds after its own.
    void importAddsTheFundsAsImportReadsThem_data() {
        QTest::addColumn<bool>("fromExample");
        QTest::newRow("into a new portfolio") << false;
        QTest::newRow("into the example") << true;
    }
    void importAddsTheFundsAsImportReadsThem() {
        QFETCH(bool, fromExample);
        QVERIFY(StartWindow(fromExample ? QStringList{KESTOVA_EXAMPLE_PORTFOLIO} : QStringList{}));
        window_->SetModified(false);
        const QStringList before = FundNames();
        const QByteArray added =
            "Name ; Return ; Stocks ; Bonds ; Cash ; Minimum\r\n"
            "\" Global Equity\t\";10,25;100;0;0;off 800\r\n"
            "\"Short; Term\";3,5;0;50;50;250\r\n";
        const QString table = fromExample ? PathOf("more.csv") : QString(KESTOVA_EXAMPLE_FUNDS);
        QVERIFY(!fromExample || Store(table, added));
        const QStringList shownBefore = ShownInputs();

        ImportThroughMenu(table);
        QCOMPARE(TakeShownBoxes(), QStringList());
        QVERIFY(window_->Modified());
        const QStringList after = FundNames();
        QCOMPARE(after.mid(0, before.size()), before);
        QCOMPARE(Rows().size(), after.size());
        QCOMPARE(ShownInputs(), shownBefore);

        // What the window saves is what import writes of the same funds, goal and amounts.
        TFileDialog::QueueFileName(PathOf("window.prt"));
        ChooseFileItem(Qt::Key_V);
        QByteArray funds = CliOutput({"show", "--csv", KESTOVA_EXAMPLE_PORTFOLIO});
        QStringList goal;
        if (fromExample) {
            funds += "Global Equity,10.25,100,0,0,off 800,yes\n\"Short; Term\",3.5,0,50,50,250,yes\n";
            goal = {"--goal", "Conservative Growth", "--invested", "25000", "--to-invest", "5000"};
        }
        QVERIFY(Store(PathOf("all.csv"), funds));
        QByteArray errors;
        CliOutput(QStringList{"import", PathOf("all.csv"), "--into", PathOf("cli.prt")} + goal, &errors);
        QCOMPARE(errors, QByteArray());
        QCOMPARE(FileContents(PathOf("window.prt")), FileContents(PathOf("cli.prt")));
    }

    // expected: the fault as the box says it after the table's path, or empty for the one that
    // import prints for the same table.
    void refusedTableAddsNoFund_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("expected");
        const QByteArray header = "name,return,stocks,bonds,cash\n";
        QTest::newRow("name in the list") << header + "New Fund,5,100,0,0\nBlue Chip Equity,9,95,0,5\n"
                                          << "line 3, column name: 'Blue Chip Equity' is in the fund list already";
        QTest::newRow("padded name in the list")
            << header + "\"Blue Chip Equity \",9,95,0,5\n"
            << "line 2, column name: 'Blue Chip Equity' is in the fund list already";
        QTest::newRow("name twice in the table")
            << header + "New Fund,5,100,0,0\nOther Fund,5,0,100,0\n\nNew Fund,6,0,0,100\n"
            << "line 5, column name: 'New Fund' stands on line 2 already";
        QTest::newRow("blank name") << header + "New Fund,5,100,0,0\n\"  \",5,100,0,0\n"
                                    << "line 3, column name: is blank";
        QTest::newRow("blank name as import says it") << header + "New Fund,5,100,0,0\n\"\t\",5,100,0,0\n" << QString();
        QTest::newRow("split over 100") << header + "New Fund,5,100,0,0\nOther,5,90,20,0\n" << QString();
        QTest::newRow("not a number") << header + "New Fund,5,100,0,0\nOther,abc,0,0,100\n" << QString();
        QTest::newRow("share out of range") << header + "New Fund,5,100.5,0,0\n" << QString();
        QTest::newRow("unknown column") << QByteArray("name,return,stocks,bonds,cash,fee\nA,5,100,0,0,1\n")
                                        << QString();
        QTest::newRow("quote never ends") << header + "New Fund,5,100,0,0\n\"Open,5,0,0,100\n" << QString();
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << QString();
        QTest::newRow("header only") << header << QString();
    }
    void refusedTableAddsNoFund() {
        QFETCH(QByteArray, table);
        QFETCH(QString, expected);
        QVERIFY(StartWindow({KESTOVA_EXAMPLE_PORTFOLIO}));
        const QString path = PathOf("table.csv");
        QVERIFY(Store(path, table));
        if (expected.isEmpty()) {
            QByteArray errors;
            CliOutput({"import", path, "--into", PathOf("unwritten.prt")}, &errors);
            const QByteArray prefix = "kestova-cli: " + path.toUtf8() + ", ";
            const QByteArray suffix = "; nothing was written\n";
            QVERIFY2(errors.startsWith(prefix) && errors.endsWith(suffix), errors.constData());
            expected = QString::fromUtf8(errors.mid(prefix.size(), errors.size() - prefix.size() - suffix.size()));
        }
        const QStringList before = FundNames();
        ImportThroughMenu(path);
        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        QCOMPARE(TMessageBoxes::Shown()[0].HelpTopic, HelpTopics::SpreadsheetTables); // its Help opens that part
        QCOMPARE(TakeShownBoxes(), QStringList(path + ", " + expected + ".\nNo fund was added."));
        QCOMPARE(FundNames(), before);
        QCOMPARE(Rows().size(), before.size());
        QVERIFY(!window_->Modified());
    }

    // A table whose funds would make the list longer than a portfolio file may be: the window
    // would hold what it could not save.
    void importPastWhatAFileHoldsAddsNoFund() {
        const QString portfolio = PortfolioFileOf(PathOf("most.prt"), [](TPortfolioInfo& most) {
            most.Funds.Resize(MaxFileFunds - 1);
            most.Funds.Items(0).Name = "First";
        });
        QVERIFY(!portfolio.isEmpty());
        QVERIFY(StartWindow({portfolio}));
        const QString path = PathOf("two.csv");
        QVERIFY(Store(path, "name,return,stocks,bonds,cash\nNew Fund,5,100,0,0\nOther Fund,6,0,100,0\n"));
        ImportThroughMenu(path);
        QCOMPARE(TakeShownBoxes(),
                 QStringList(path + ", the list would then hold 100,001 funds, more than the 100,000 a "
                                    "portfolio file holds.\nNo fund was added."));
        QCOMPARE(Rows().size(), MaxFileFunds - 1);
        QVERIFY(!window_->Modified());
    }

    // What is not a table to read: nothing there, and a named pipe, which would block the window.
    void unreadableTableIsNamed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.csv"
                                 << "No such file or directory";
        QTest::newRow("named pipe") << "pipe.csv"
                                    << "it is not a file";
    }
    void unreadableTableIsNamed() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(StartWindow({KESTOVA_EXAMPLE_PORTFOLIO}));
        const QString path = PathOf(name);
        QVERIFY(name != "pipe.csv" || ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0);
        ImportThroughMenu(path);
        QCOMPARE(TakeShownBoxes(), QStringList(path + " cannot be read: " + reason + ".\nNo fund was added."));
        QCOMPARE(FundNames().size(), 7);
    }

    // A table dropped on the window is imported (its extension in any letter case); a portfolio
    // file is opened as before.
    void droppedFileIsImportedOrOpened_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("table");
        QTest::newRow("table") << "dropped.csv" << true;
        QTest::newRow("table, upper case") << "DROPPED.CSV" << true;
        QTest::newRow("portfolio") << "dropped.prt" << false;
    }
    void droppedFileIsImportedOrOpened() {
        QFETCH(QString, name);
        QFETCH(bool, table);
        QVERIFY(StartWindow({KESTOVA_EXAMPLE_PORTFOLIO}));
        window_->SetModified(false);
        const QString path = PathOf(name);
        if (table) {
            QVERIFY(Store(path, "name,return,stocks,bonds,cash\nDropped Fund,5,100,0,0\n"));
        } else {
            TPortfolioInfo dropped;
            AddFund(dropped, "Dropped Fund", 5.0, 100.0L, 0.0L, 0.0L);
            QVERIFY(WritePortfolioFile(path.toStdString(), dropped).Saved);
        }
        const TDragOutcome outcome = DragAndDrop(*C().lstFunds, LocalFiles({path}));
        QVERIFY(outcome.DropAccepted);
        QTRY_VERIFY(FundNames().contains("Dropped Fund"));
        QCOMPARE(TakeShownBoxes(), QStringList());
        QCOMPARE(FundNames().size(), table ? 8 : 1);
        QCOMPARE(window_->Modified(), table);
        QCOMPARE(QString::fromStdString(CurrentFile), table ? QString(KESTOVA_EXAMPLE_PORTFOLIO) : path);
    }

    // Each table dialog says what it is for, and starts where the last table was imported from or
    // exported to; the first starts beside the portfolio. A cancelled dialog moves nothing.
    void tableDialogsAreTitledAndStartWhereTheLastTableWas() {
        const QString portfolio = PathOf("plans/Plan.prt");
        QVERIFY(QDir().mkpath(PathOf("plans")) && QDir().mkpath(PathOf("in")) && QDir().mkpath(PathOf("out")));
        QVERIFY(QFile::copy(KESTOVA_EXAMPLE_PORTFOLIO, portfolio));
        QVERIFY(Store(PathOf("in/more.csv"), "name,return,stocks,bonds,cash\nMore Fund,5,100,0,0\n"));
        QVERIFY(StartWindow({portfolio}));
        auto asked = [] { return TFileDialog::Answered().back(); };

        TFileDialog::QueueCancel();
        ChooseFileItem(Qt::Key_I);
        QCOMPARE(asked().Title, QString("Import Funds"));
        QCOMPARE(asked().Folder, PathOf("plans"));
        TFileDialog::QueueCancel();
        ChooseFileItem(Qt::Key_E);
        QCOMPARE(asked().Title, QString("Export Funds"));
        QCOMPARE(asked().FileName, PathOf("plans/Plan funds.csv"));

        ImportThroughMenu(PathOf("in/more.csv"));
        QCOMPARE(TakeShownBoxes(), QStringList());
        TFileDialog::QueueFileName(PathOf("out/list.csv"));
        ChooseFileItem(Qt::Key_E);
        QCOMPARE(asked().FileName, PathOf("in/Plan funds.csv"));
        QVERIFY(QFile::exists(PathOf("out/list.csv")));

        auto results = std::make_shared<TFileDialog::TRequest>();
        WhenModalOpens<TfrmDisplayResults>([results](TfrmDisplayResults& form) {
            TFileDialog::QueueCancel();
            QTest::mouseClick(form.bitExport, Qt::LeftButton);
            *results = TFileDialog::Answered().back();
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        QTest::mouseClick(C().btnAnalyze, Qt::LeftButton);
        QCOMPARE(results->Title, QString("Export Results"));
        QCOMPARE(results->FileName, PathOf("out/Plan results.csv"));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        TFileDialog::QueueCancel();
        ChooseFileItem(Qt::Key_I);
        QCOMPARE(asked().Folder, PathOf("out"));
    }

    // An export that is not saved leaves the file there as it was: the user said No to replacing
    // it, or the new file could not be written (a file-size limit cuts it short).
    void failedExportKeepsTheOldFile_data() {
        QTest::addColumn<bool>("answerNo");
        QTest::newRow("not replaced") << true;
        QTest::newRow("write cut short") << false;
    }
    void failedExportKeepsTheOldFile() {
        QFETCH(bool, answerNo);
        QVERIFY(StartWindow({KESTOVA_EXAMPLE_PORTFOLIO}));
        const QString path = PathOf("funds.csv");
        QVERIFY(Store(path, "old table\n"));
        TMessageBoxes::QueueAnswer(answerNo ? TMsgAnswer::No : TMsgAnswer::Yes);
        TFileDialog::QueueFileName(path);
        rlimit before{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit small = before;
        small.rlim_cur = 64; // the example's table is 330 bytes
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(answerNo || ::setrlimit(RLIMIT_FSIZE, &small) == 0);
        ChooseFileItem(Qt::Key_E);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        const QStringList shown = TakeShownBoxes();
        QCOMPARE(shown.value(0), path + " exists.  Overwrite?");
        if (answerNo) {
            QCOMPARE(shown.size(), 1);
        } else {
            QCOMPARE(shown.size(), 2);
            QVERIFY2(shown[1].startsWith(path + " cannot be saved.  Try saving\nunder a different filename.\n\n"),
                     qPrintable(shown[1]));
        }
        QCOMPARE(FileContents(path), QByteArray("old table\n"));
        QCOMPARE(QDir(profile_->FilePath({})).entryList({"*.tmp"}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(FundsTablesTest)
#include "FundsTablesTest.moc"
