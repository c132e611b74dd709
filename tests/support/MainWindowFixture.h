// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the program starts it, for the window tests: a profile of its own (settings
// and working folder), message boxes and file dialogs that answer from their queues, and the help
// topics the window asked for. A test class derives from it beside QObject and calls SetUpWindow
// (or SetUpProfile, then StartWindow itself) in init() and TearDownWindow in cleanup().
#include <memory>
#include <vector>

#include <QStringList>
#include <QTest>

#include "IsolatedProfile.h"
#include "forms/Main.h"
#include "platform/FileDialog.h"
#include "platform/HelpRequest.h"
#include "platform/MessageBoxes.h"

class TMainWindowFixture {
protected:
    std::unique_ptr<TIsolatedProfile> profile_;
    std::unique_ptr<TfrmMain> window_;
    std::vector<int> helpTopics_;

    const TMainControls& C() const { return window_->Controls(); }

    bool SetUpProfile() {
        TMessageBoxes::SetScripted(true);
        TFileDialog::ClearQueue();
        profile_ = std::make_unique<TIsolatedProfile>();
        return profile_->IsValid();
    }

    // A new profile, then the window started with arguments, shown and active.
    bool SetUpWindow(const QStringList& arguments = {}) { return SetUpProfile() && StartWindow(arguments); }

    // The window started (again) in the profile.
    bool StartWindow(const QStringList& arguments = {}) {
        helpTopics_.clear();
        window_ = std::make_unique<TfrmMain>(arguments);
        // After the window, which installs the help viewer as it starts.
        HelpRequest::SetHandler([this](QWidget*, int topic) { helpTopics_.push_back(topic); });
        window_->show();
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_.get());
    }

    void TearDownWindow() {
        window_.reset();
        profile_.reset();
        HelpRequest::SetHandler(nullptr);
        TFileDialog::ClearQueue();
        TMessageBoxes::SetScripted(false);
    }
};
