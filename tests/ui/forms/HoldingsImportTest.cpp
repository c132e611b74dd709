// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Holdings in the window: the preview of a broker's table of positions, reached and
// read by keyboard and screen reader; OK takes every holding, Cancel none; a statement that is
// refused changes nothing; a new fund whose split is unknown cannot be ticked.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "forms/HoldingsPreview.h"
#include "platform/Edit.h"
#include "platform/SortedList.h"
#include "portfolio/HelpTopics.h"

namespace {

// Drives the real main window with key presses and checks the portfolio and the controls
// afterwards. Each test copies the example portfolio into the test profile, registers a handler
// for the preview with WhenModalOpens, and only then starts the import from the menu, because the
// handler must be waiting when the dialog opens. The handler reads the preview and presses the key
// that closes it. The test then waits for the dialog to be gone before it compares funds, list
// rows and message boxes.
const QString Positions = KESTOVA_POSITIONS;
const QString BankStatement = KESTOVA_BANK_STATEMENT;
const QString Statement = KESTOVA_STATEMENT;

} // namespace

// The slots share the fixture's window_ and profile_, which are set up anew for each test, so no
// test relies on another having run.
class HoldingsImportTest : public QObject, public TMainWindowFixture {
    Q_OBJECT

    bool StartWithExample() {
        // The window works on a copy inside the profile, so the example file itself is not opened.
        // If the copy fails, && stops before a window is started and the caller's QVERIFY reports
        // it.
        const QString portfolio = profile_->FilePath("retirement.prt");
        return QFile::copy(KESTOVA_EXAMPLE_PORTFOLIO, portfolio) && StartWindow({portfolio});
    }

    // The file name is queued first, since the menu command asks for a file as soon as H is
    // pressed. H goes to the menu itself, so the menu has to be visible before the key is sent.
    void ImportThroughMenu(const QString& file) {
        TFileDialog::QueueFileName(file);
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(C().File1->isVisible());
        QTest::keyClick(C().File1, Qt::Key_H);
    }

    // Returns the held amounts in portfolio order, so one comparison covers the value, the
    // position and the number of funds.
    std::vector<std::int32_t> Holdings() {
        std::vector<std::int32_t> held;
        held.reserve(std::size_t(window_->Portfolio().Funds.Count()));
        for (int i = 0; i < window_->Portfolio().Funds.Count(); ++i) {
            held.push_back(window_->Portfolio().Funds.Items(i).Held);
        }
        return held;
    }

private slots:
    // Only the profile is made here; each test starts the window itself, because the portfolio
    // file has to exist before it is passed at start-up.
    void init() { QVERIFY(SetUpProfile()); }
    void cleanup() { TearDownWindow(); }

    void okTakesEveryHoldingOfThePreview() {
        QVERIFY(StartWithExample());
        // A failed check inside the handler returns from the handler alone. The flag is set after
        // the last check there, so it stays false if any of them fails and the wait below reports
        // it.
        bool previewed = false;
        auto pending = WhenModalOpens<TfrmHoldingsPreview>([&](TfrmHoldingsPreview& preview) {
            // The total is the sum of the four rows: 12,025 + 10,546 + 4,000 + 1,174 = 27,745.
            QCOMPARE(preview.lblSummary->text(), QString("3 matched, 1 new, 0 no longer held; total held $27,745"));
            QCOMPARE(preview.lstHoldings->topLevelItemCount(), 4);
            // The list has the focus, and a screen reader gets its name and each row as a sentence.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(preview.lstHoldings));
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(preview.lstHoldings);
            QCOMPARE(list->text(QAccessible::Name), QString("Holdings to import"));
            // End moves to the last row, which is the new fund, so the sentence read below covers
            // the unticked state and the unknown split.
            QTest::keyClick(preview.lstHoldings, Qt::Key_End);
            QAccessibleInterface* spoken = list->focusChild();
            QVERIFY(spoken != nullptr);
            QCOMPARE(spoken->text(QAccessible::Description),
                     QString("Northwind Total Stock Market, new, not ticked, identifier NWTSX: $0 before, $1,174 "
                             "after, split unknown"));
            QTest::keyClick(preview.lstHoldings, Qt::Key_Home);
            QCOMPARE(preview.lstHoldings->currentItem()->text(1), QString("Blue Chip Equity"));
            QCOMPARE(preview.lstHoldings->currentItem()->text(0), QString("Matched (by name)"));
            QCOMPARE(preview.lstHoldings->currentItem()->text(4), QString("$12,025"));
            // F1 explains the import; Tab reaches the buttons, Enter is OK.
            QTest::keyClick(preview.lstHoldings, Qt::Key_F1);
            QCOMPARE(helpTopics_, std::vector<int>{HelpTopics::HoldingsImport});
            QTest::keyClick(preview.lstHoldings, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(preview.btnHelp));
            QTest::keyClick(preview.btnHelp, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(preview.btnOK));
            previewed = true;
            QTest::keyClick(preview.btnOK, Qt::Key_Return);
        });
        ImportThroughMenu(Positions);
        QTRY_VERIFY(previewed);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!*pending);

        // The three matched funds keep their places 0, 1 and 3, funds the file does not mention
        // stay at 0, and the new fund is appended as the eighth, at index 7.
        QCOMPARE(Holdings(), (std::vector<std::int32_t>{12025, 10546, 0, 4000, 0, 0, 0, 1174}));
        const TFundInfoList& funds = window_->Portfolio().Funds;
        QCOMPARE(funds.Items(0).Identifier.str(), std::string("BCEQX"));
        QCOMPARE(funds.Items(7).Name.str(), std::string("Northwind Total Stock Market"));
        QVERIFY(!funds.Items(7).Selected);
        QVERIFY(C().lstFunds->FindRow("Northwind Total Stock Market") != nullptr);
        QVERIFY(!C().lstFunds->FindRow("Northwind Total Stock Market")->Checked());
        // The invested amount follows the imported holdings and equals the total the preview
        // announced.
        QCOMPARE(C().mskInvested->text(), QString("27745"));
        QVERIFY(window_->Modified());
        QVERIFY(TMessageBoxes::Shown().empty());
    }

    void aStatementsPreviewGivesItsDateAndTheNewFundsSplits() {
        QVERIFY(StartWithExample());
        QStringList shown;
        auto pending = WhenModalOpens<TfrmHoldingsPreview>([&](TfrmHoldingsPreview& preview) {
            // The texts are collected here and compared after the dialog has closed, so a mismatch
            // cannot skip the key press on Cancel.
            shown << preview.lblSummary->text();
            for (int i = 0; i < preview.lstHoldings->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = preview.lstHoldings->topLevelItem(i);
                shown << row->text(0) + " | " + row->text(1) + " | " + row->text(2) + " | " + row->text(4) + " | " +
                             row->text(5);
            }
            QTest::keyClick(preview.btnCancel, Qt::Key_Space);
        });
        ImportThroughMenu(Statement);
        QTRY_VERIFY(!*pending);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(shown, QStringList({"0 matched, 2 new, 0 no longer held; total held $2,000; statement of 2026-10-15",
                                     "New, not ticked | Example Money Market Fund | EXMXX | $1,000 | 0/0/100",
                                     "New, not ticked | Example Real Estate Fund | EXREX | $1,000 | unknown"}));
        // The preview listed two new funds, but after Cancel the portfolio still has its seven.
        QCOMPARE(window_->Portfolio().Funds.Count(), 7);
    }

    void cancelChangesNothing() {
        QVERIFY(StartWithExample());
        const QString invested = C().mskInvested->text();
        auto pending = WhenModalOpens<TfrmHoldingsPreview>(
            [](TfrmHoldingsPreview& preview) { QTest::keyClick(preview.lstHoldings, Qt::Key_Escape); });
        ImportThroughMenu(Positions);
        // Proves that the preview did open. Without this, an import that never started would pass
        // too, since nothing would have changed.
        QTRY_VERIFY(!*pending);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        // Parentheses give seven zeros; braces would give the two elements 7 and 0.
        QCOMPARE(Holdings(), std::vector<std::int32_t>(7, 0));
        QCOMPARE(window_->Portfolio().Funds.Count(), 7);
        QCOMPARE(C().lstFunds->RowCount(), 7);
        QCOMPARE(C().mskInvested->text(), invested);
        QVERIFY(!window_->Modified());
    }

    void refusedStatementSaysWhyAndChangesNothing() {
        QVERIFY(StartWithExample());
        auto pending = WhenModalOpens<TfrmHoldingsPreview>([](TfrmHoldingsPreview&) {});
        ImportThroughMenu(BankStatement);
        // Waiting for exactly one box also makes the call to front() below valid.
        QTRY_COMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        *pending = false;
        const TShownMessageBox& box = TMessageBoxes::Shown().front();
        QCOMPARE(box.Kind, TMsgKind::Error);
        QCOMPARE(box.Text, BankStatement +
                               ": it is a statement of a checking account, not of an investment account.\n"
                               "Nothing was changed.");
        QCOMPARE(box.HelpTopic, HelpTopics::HoldingsImport);
        QCOMPARE(Holdings(), std::vector<std::int32_t>(7, 0));
        QVERIFY(!window_->Modified());
    }

    void aFundWithAnUnknownSplitCannotBeTicked() {
        QVERIFY(StartWithExample());
        auto pending = WhenModalOpens<TfrmHoldingsPreview>(
            [](TfrmHoldingsPreview& preview) { QTest::keyClick(preview.btnOK, Qt::Key_Return); });
        ImportThroughMenu(Positions);
        QTRY_VERIFY(!*pending);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        TListRow* row = C().lstFunds->FindRow("Northwind Total Stock Market");
        QVERIFY(row != nullptr);
        C().lstFunds->setFocus();
        // Space acts on the focused row, so the list gets the focus and the row is made current
        // first.
        C().lstFunds->SetFocusedAndSelected(row);
        QTest::keyClick(C().lstFunds, Qt::Key_Space);
        QTRY_COMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
        QCOMPARE(TMessageBoxes::Shown().front().Text,
                 QString("The split of Northwind Total Stock Market does not add up to 100%.\n"
                         "Set it with Edit before you tick the fund."));
        // The tick is checked in the list and in the portfolio, as the two could differ if only
        // one were put back.
        QVERIFY(!C().lstFunds->FindRow("Northwind Total Stock Market")->Checked());
        QVERIFY(!window_->Portfolio().Funds.Items(7).Selected);
        // A fund with a split is ticked as before.
        TListRow* emerging = C().lstFunds->FindRow("Emerging Markets");
        C().lstFunds->SetFocusedAndSelected(emerging);
        QTest::keyClick(C().lstFunds, Qt::Key_Space);
        QVERIFY(window_->Portfolio().Funds.Items(5).Selected);
        // Still one box, the earlier refusal: ticking the second fund added no message.
        QCOMPARE(TMessageBoxes::Shown().size(), std::size_t(1));
    }
};

QTEST_MAIN(HoldingsImportTest)
#include "HoldingsImportTest.moc"
