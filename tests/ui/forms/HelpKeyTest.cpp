// SPDX-License-Identifier: GPL-3.0-or-later
// F1 on every control of every window opens the help topic given for that control, or the window's
// own topic.
#include <memory>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "SolvedOptimizer.h"
#include "forms/AboutDlg.h"
#include "forms/DisplayResults.h"
#include "forms/FundEditor.h"
#include "forms/Main.h"
#include "forms/Notes.h"
#include "platform/HelpRequest.h"
#include "portfolio/HelpTopics.h"

// Presses F1 on named controls of five windows and checks which help topic is asked for. Each data
// row gives a window, a control's object name and the expected topic. Open builds and shows that
// window and then puts a handler in place that records requests in requests_ instead of opening
// help. The test moves the focus to the control, sends the key to the widget that really has the
// focus, and expects a single request that names the window as owner. The handler must be set
// after the window is built, because the main window installs one of its own.
class HelpKeyTest : public QObject {
    Q_OBJECT

private:
    // The results window gets a pointer into this object. It is declared before window_, so it is
    // destroyed after it and the pointer stays valid as long as the window lives.
    TSolvedOptimizer solved_{{{"Alpha", 3000.0L}, {"Beta", 1000.0L}}};
    TFundInfoList funds_;
    std::unique_ptr<QWidget> window_;
    // Owner and topic of each request since init, in order of arrival.
    std::vector<std::pair<QWidget*, int>> requests_;

    // Builds the window for a row's first column. A kind that is not one of the four tested for
    // ends up as the notes window.
    void Open(const QString& kind) {
        if (kind == "main") {
            window_ = std::make_unique<TfrmMain>();
        } else if (kind == "fund editor") {
            // The window is held under its own type until it is set up, since FormActivate and
            // Controls cannot be reached through the QWidget pointer that owns it afterwards.
            auto editor = std::make_unique<TfrmFundEditor>(nullptr, funds_, TFundEditorMode::Add, "");
            editor->FormActivate();
            editor->Controls().chkMinimum->setChecked(true); // the amount can take the focus
            window_ = std::move(editor);
        } else if (kind == "results") {
            solved_.Optimizer.Notes = {"A note"}; // the Notes button can take the focus
            auto results = std::make_unique<TfrmDisplayResults>(nullptr);
            results->Optimizer = &solved_.Optimizer;
            window_ = std::move(results);
        } else if (kind == "about") {
            window_ = std::make_unique<TfrmAboutDlg>(nullptr);
        } else {
            auto notes = std::make_unique<TfrmNotes>(nullptr);
            notes->NoteLines = {"A note"};
            window_ = std::move(notes);
        }
        // After the main window, which installs the help viewer.
        HelpRequest::SetHandler([this](QWidget* owner, int topic) { requests_.emplace_back(owner, topic); });
        // Keyboard focus belongs to the active window only. Without this wait the application
        // might have no focus widget when the test asks for it.
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

private slots:
    void init() { requests_.clear(); }

    // The window goes first, while the handler is still in place. Then the handler is removed,
    // since it captures this test object and would otherwise be left behind in HelpRequest.
    void cleanup() {
        window_.reset();
        HelpRequest::SetHandler({});
    }

    void f1OpensTheControlsTopic_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("topic");
        // Groups of controls share the topic of the step they belong to, while the Help and
        // Analyze buttons lead to the contents.
        const std::vector<std::pair<const char*, int>> mainControls = {{"mskInvested", HelpTopics::InvestmentAmounts},
                                                                       {"mskToInvest", HelpTopics::InvestmentAmounts},
                                                                       {"rdoGrowth", HelpTopics::AssetAllocation},
                                                                       {"rdoCustom", HelpTopics::AssetAllocation},
                                                                       {"spinStocks", HelpTopics::AssetAllocation},
                                                                       {"spinCash", HelpTopics::AssetAllocation},
                                                                       {"lstFunds", HelpTopics::SelectedFunds},
                                                                       {"btnAdd", HelpTopics::SelectedFunds},
                                                                       {"btnDelete", HelpTopics::SelectedFunds},
                                                                       {"bitHelp", HelpTopics::Contents},
                                                                       {"btnAnalyze", HelpTopics::Contents}};
        // The names are plain char pointers because addRow formats them with %s, giving rows such
        // as "main, mskInvested".
        for (const auto& [control, topic] : mainControls) {
            QTest::addRow("main, %s", control) << "main" << control << topic;
        }
        // Every control listed for this window leads to the same topic, its two closing buttons
        // and its Help button included.
        for (const char* control : {"txtName", "txtReturn", "chkMinimum", "spinMinimum", "editStocks", "editBonds",
                                    "editCash", "bitOK", "bitCancel", "bitHelp"}) {
            QTest::addRow("fund editor, %s", control) << "fund editor" << control << HelpTopics::SelectedFunds;
        }
        // Four buttons of the results window have topics of their own; the controls in the loop
        // below them expect the topic of the window.
        QTest::newRow("results, bitPrint") << "results"
                                           << "bitPrint" << HelpTopics::Print;
        QTest::newRow("results, bitPreview") << "results"
                                             << "bitPreview" << HelpTopics::Preview;
        QTest::newRow("results, bitDisclaimer") << "results"
                                                << "bitDisclaimer" << HelpTopics::Disclaimer;
        QTest::newRow("results, bitLimits") << "results"
                                            << "bitLimits" << HelpTopics::ReturnLimits;
        for (const char* control : {"bitOK", "bitNotes", "bitExport", "bitHelp", "lstDetails", "chartPortfolio"}) {
            QTest::addRow("results, %s", control) << "results" << control << HelpTopics::ResultsWindow;
        }
        // The notes have no topic of their own and lead to the one for the results window.
        for (const char* control : {"richNotes", "cmdOK"}) {
            QTest::addRow("notes, %s", control) << "notes" << control << HelpTopics::ResultsWindow;
        }
        QTest::newRow("about, BitBtn1") << "about"
                                        << "BitBtn1" << HelpTopics::Contents;
    }

    void f1OpensTheControlsTopic() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, topic);
        Open(window);
        // Looks the control up by object name at any depth, so renaming a control in a form breaks
        // its row here.
        auto* target = window_->findChild<QWidget*>(control);
        QVERIFY2(target != nullptr, qPrintable(control));
        target->setFocus(Qt::OtherFocusReason);
        // A control made of several widgets can pass the focus on to an inner one. The key has to
        // go to the widget that received it, as it would from a real keyboard.
        QWidget* focus = QApplication::focusWidget();
        // Also fails when the control is disabled or hidden, since it cannot take the focus then.
        // That is why Open ticks the minimum box and supplies a note.
        QVERIFY(focus == target || focus == target->focusProxy());
        QTest::keyClick(focus, Qt::Key_F1);
        // Exactly one: an unhandled key travels up through the parent widgets, and it must not
        // raise a second request on its way.
        QCOMPARE(requests_.size(), std::size_t(1));
        // The owner is the window and not the control that had the focus.
        QCOMPARE(requests_[0].first, window_.get());
        QCOMPARE(requests_[0].second, topic);
    }
};

// Widgets and focus need a full QApplication, which this macro creates.
QTEST_MAIN(HelpKeyTest)
#include "HelpKeyTest.moc"
