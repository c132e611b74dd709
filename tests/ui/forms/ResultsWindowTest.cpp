// SPDX-License-Identifier: GPL-3.0-or-later
// The results window on exact amounts: labels, the list by name against the pie by fund order,
// the notes button, refilling on every activation, printing and the help topics.
#include <QChartView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "ModalDriver.h"
#include "SolvedOptimizer.h"
#include "forms/DisplayResults.h"
#include "forms/Notes.h"
#include "forms/ReportForm.h"
#include "platform/HelpRequest.h"
#include "platform/PrintDialog.h"
#include "platform/SortedList.h"

namespace {

// beta, Gamma and Alpha are shown; Delta's $1.00 is left out of the list and the pie.
TSolvedOptimizer FourFunds() {
    // The amounts add up to 3002.01. Alpha and Delta sit one cent apart on either side of the $1
    // cutoff, and the lower-case "beta" shows whether sorting by name ignores case. Tests rely on
    // this order, as Delta is Items(3).
    return TSolvedOptimizer({{"beta", 2000.0L}, {"Gamma", 1000.0L}, {"Alpha", 1.01L}, {"Delta", 1.00L}});
}

// The deviation note, when the test row asks for one.
void NoteWhen(bool withNote, TSolvedOptimizer& solved) {
    if (withNote) {
        solved.Optimizer.Notes = {"The actual allocation differs."};
    }
}

// Reads the rows in the order displayed and joins caption and first subitem with a space, so a
// single comparison checks order, names and amounts.
QStringList Rows(const TfrmDisplayResults& form) {
    QStringList rows;
    for (int i = 0; i < form.lstDetails->RowCount(); ++i) {
        rows << form.lstDetails->Row(i)->Caption() + " " + form.lstDetails->Row(i)->SubItem(0);
    }
    return rows;
}

// Keeps the order of the series. QString::number drops trailing zeros, so 2000.0 reads "2000"
// while 1.01 stays "1.01".
QStringList Slices(const TfrmDisplayResults& form) {
    QStringList slices;
    for (const QPieSlice* slice : form.pieSeries->slices()) {
        slices << QString::number(slice->value()) + " " + slice->label();
    }
    return slices;
}

QString PdfText(const QString& path, const QString& tool) {
    QProcess process;
    // pdftotext needs "-" to write to standard output instead of a file; pdfinfo prints there
    // anyway. If the tool can't be started the result is an empty string, which fails the callers'
    // contains() checks.
    process.start(tool, tool == "pdftotext" ? QStringList{path, "-"} : QStringList{path});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Each test builds its own optimizer and form. What outlives a test is static: the answers queued
// in TPrintDialog and the handler in HelpRequest.
class ResultsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsEveryValueWithItsPattern() {
        TSolvedOptimizer solved = FourFunds();
        TfrmDisplayResults form(nullptr);
        // The form keeps a pointer, so the optimizer is declared first and destroyed last. It is
        // set before show(), because the labels are read straight afterwards.
        form.Optimizer = &solved.Optimizer;
        form.show();
        QCOMPARE(form.windowTitle(), QString("Kestova! Results"));
        QCOMPARE(form.lblGoal->text(), QString("Growth"));
        // 3002.01 without its cents. Delta's dollar counts here although the fund is not listed:
        // the other three make 3001.01, which would read $3,001.
        QCOMPARE(form.lblAmount->text(), QString("$3,002"));
        QCOMPARE(form.lblReturn->text(), QString("8.4%"));
        QCOMPARE(form.lblActualStocks->text(), QString("79.8%"));
        QCOMPARE(form.lblActualBonds->text(), QString("20.3%"));
        QCOMPARE(form.lblActualCash->text(), QString("0.0%"));
        QCOMPARE(form.lblDesiredStocks->text(), QString("80.0%"));
        QCOMPARE(form.lblDesiredBonds->text(), QString("20.0%"));
        QCOMPARE(form.lblDesiredCash->text(), QString("0.0%")); // Epsilon
    }

    void listsByNameAndChartsByFundOrder() {
        TSolvedOptimizer solved = FourFunds();
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        // Sorting by character code would put "beta" after "Gamma", since lower case follows upper
        // case.
        QCOMPARE(Rows(form), QStringList({"Alpha $1", "beta $2,000", "Gamma $1,000"}));
        // Shares are of the whole amount: 2000 / 3002.01 is 66.6%, and 1.01 / 3002.01 is about
        // 0.03%, shown as "0%".
        QCOMPARE(Slices(form), QStringList({"2000 66.6%", "1000 33.3%", "1.01 0%"}));
    }

    void notesOnlyWhileThereAreNotes_data() {
        QTest::addColumn<bool>("withNote");
        QTest::newRow("no notes") << false;
        QTest::newRow("one note") << true;
    }

    void notesOnlyWhileThereAreNotes() {
        QFETCH(bool, withNote);
        TSolvedOptimizer solved = FourFunds();
        NoteWhen(withNote, solved);
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        QCOMPARE(form.bitNotes->isEnabled(), withNote);
        QCOMPARE(form.chartPortfolio->toolTip(), withNote ? QString("Double-click to view analysis notes") : QString());

        QString opened;
        // Armed before the double-click, which does not return while a modal window is open.
        const auto pending = WhenModalOpens<TfrmNotes>([&opened](TfrmNotes& notes) {
            opened = notes.richNotes->toPlainText();
            notes.close();
        });
        QTest::mouseDClick(form.chartPortfolio->viewport(), Qt::LeftButton); // the notes window is modal
        *pending = false;
        QCOMPARE(opened, withNote ? QString("The actual allocation differs.") : QString());
    }

    // Coming back from the notes window or the preview fills the window again from the optimizer:
    // what changed meanwhile shows, and nothing shows twice.
    void refillsOnEveryActivation() {
        TSolvedOptimizer solved = FourFunds();
        solved.Optimizer.Notes = {"A note"};
        TfrmReport report;
        QStringList afterNotes;
        QStringList afterPreview;
        bool previewShown = false;
        bool closed = false;
        // ShowResults blocks until the window closes, so the steps run from inside it. They only
        // record what they see, because a failing QVERIFY in a lambda would leave just the lambda
        // and not the test.
        WhenModalOpens<TfrmDisplayResults>([&](TfrmDisplayResults& form) {
            WhenModalOpens<TfrmNotes>([&](TfrmNotes&) {
                // Lifts Delta from $1 over the cutoff while the notes window covers the results,
                // so it has to turn up in both list and pie afterwards.
                solved.Optimizer.Amounts.Items(3).Value = 5.0L; // Delta
            });
            form.bitNotes->click();
            afterNotes = Rows(form) + Slices(form);
            WhenModalOpens<QPrintPreviewDialog>([&](QPrintPreviewDialog&) { previewShown = true; });
            form.bitPreview->click();
            afterPreview = Rows(form) + Slices(form);
            QTest::keyClick(&form, Qt::Key_Escape);
            closed = !form.isVisible();
        });
        ShowResults(nullptr, solved.Optimizer);
        // Also fails when the steps never ran, as closed starts out false.
        QVERIFY(closed);
        // The total is now 3006.01, so beta's share falls from 66.6% to 66.5% and Delta's 5 /
        // 3006.01 gives 0.2%. Delta is third by name but last in the pie.
        const QStringList expected = {"Alpha $1",   "beta $2,000", "Delta $5", "Gamma $1,000",
                                      "2000 66.5%", "1000 33.3%",  "1.01 0%",  "5 0.2%"};
        QCOMPARE(afterNotes, expected);
        QVERIFY(previewShown);
        QCOMPARE(afterPreview, expected);
        QCOMPARE(report.Content.DetailFunds, std::vector<std::string>({"beta", "Gamma", "Alpha", "Delta"}));
    }

    void printsOnlyWhenTheDialogIsConfirmed() {
        TSolvedOptimizer solved = FourFunds();
        TfrmReport report;
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        QTemporaryDir folder;
        const QString cancelled = folder.filePath("cancelled.pdf");
        const QString printed = folder.filePath("printed.pdf");

        // The answer is queued before the click, which then finds it instead of waiting for a
        // user.
        TPrintDialog::QueueAnswer(false, cancelled);
        form.bitPrint->click();
        QVERIFY(!QFile::exists(cancelled));
        QVERIFY(report.Content.ProgramName.empty()); // not even filled

        TPrintDialog::QueueAnswer(true, printed);
        form.bitPrint->click();
        const QString info = PdfText(printed, "pdfinfo");
        // The newline after the 1 keeps page counts such as 10 from matching.
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
        // 8.5 by 11 inches at 72 points to the inch.
        QVERIFY2(info.contains("612 x 792 pts (letter)"), qPrintable(info));
        const QString text = PdfText(printed, "pdftotext");
        for (const char* expected : {"Kestova! Mutual Funds v1.2", "Retirement", "Important Notice",
                                     "Optimized Return:", "Growth", "$3,002", "8.4%", "beta", "$2,000", "Alpha",
                                     "Gamma 33.3%", "Orvalis Software and its affiliates are not responsible"}) {
            QVERIFY2(text.contains(expected), expected);
        }
        // Means something only after the loop above has shown that text was extracted.
        QVERIFY(!text.contains("Delta"));
    }

    // Tab goes round the buttons only: the chart, like the list, takes no focus of its own (it has
    // nothing to do with keys, and a stop there would show no focus and say nothing).
    void tabGoesRoundTheButtons_data() { notesOnlyWhileThereAreNotes_data(); }
    void tabGoesRoundTheButtons() {
        QFETCH(bool, withNote);
        TSolvedOptimizer solved = FourFunds();
        NoteWhen(withNote, solved);
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        form.show();
        form.activateWindow();
        // QApplication::focusWidget() is null until the window is active, and the key clicks below
        // need a widget.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QStringList expected = {"bitNotes",   "bitLimits", "bitExport",     "bitPrint",
                                "bitPreview", "bitHelp",   "bitDisclaimer", "bitOK"};
        if (!withNote) {
            // The button is disabled without notes, and Tab skips disabled widgets.
            expected.removeOne("bitNotes");
        }
        // Starting on the last button makes the first Tab wrap round to the first one expected. As
        // many Tabs as buttons then end on bitOK again, and an extra stop would shift the list.
        form.bitOK->setFocus();
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void disclaimerAndHelpOpenTheirTopics() {
        TSolvedOptimizer solved = FourFunds();
        TfrmDisplayResults form(nullptr);
        form.Optimizer = &solved.Optimizer;
        std::vector<int> topics;
        HelpRequest::SetHandler([&topics](QWidget*, int topic) { topics.push_back(topic); });
        form.show();
        form.bitDisclaimer->click();
        form.bitHelp->click();
        // The handler refers to the local topics, so it is removed before that vector goes away.
        HelpRequest::SetHandler({});
        // In click order: the disclaimer opens topic 1, Help topic 18.
        QCOMPARE(topics, std::vector<int>({1, 18}));
    }
};

QTEST_MAIN(ResultsWindowTest)
#include "ResultsWindowTest.moc"
