// SPDX-License-Identifier: GPL-3.0-or-later
// A probe that bench/whole-process.py loads into the window program (LD_PRELOAD), so that the
// program's own start-up is timed as a user meets it, unchanged. With KESTOVA_PROBE set it watches
// the program's windows from inside and prints on standard output
//   main NANOSECONDS     the monotonic clock when the main window is first painted
//   results MILLISECONDS from the click on the analyze button to the results window's first paint
//   limits MILLISECONDS  from the click on the results window's Limits button to the first paint of
//                        the window of what limits the return
// and ends the program: KESTOVA_PROBE=startup after the main window, =analyze after clicking the
// analyze button once the main window shows and seeing the results window, =limits after clicking
// Limits in the results window as well and seeing its window. Without KESTOVA_PROBE it does
// nothing.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void Finish() {
    std::fflush(stdout);
    ::_exit(0); // the program's windows have nothing to save; a probe must not wait on them
}

class TWindowProbe : public QObject {
public:
    TWindowProbe(bool clickAnalyze, bool clickLimits) : clickAnalyze_(clickAnalyze), clickLimits_(clickLimits) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The first paint in a window, of the window or of a control in it: a window whose controls
        // cover it (a scrolling page) is not painted itself.
        auto* painted = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(watched) : nullptr;
        if (painted == nullptr) {
            return false;
        }
        QWidget* widget = painted->window();
        const char* window = widget->metaObject()->className();
        if (!mainShown_ && std::strcmp(window, "TfrmMain") == 0) {
            mainShown_ = true;
            std::printf("main %lld\n", static_cast<long long>(MonotonicNanoseconds()));
            if (!clickAnalyze_) {
                Finish();
            }
            // After this paint, as a user's click comes after the window is on the screen.
            QTimer::singleShot(0, widget, [this, widget] { Click(*widget, "btnAnalyze", clicked_); });
        } else if (clicked_ != 0 && !resultsShown_ && std::strcmp(window, "TfrmDisplayResults") == 0) {
            resultsShown_ = true;
            std::printf("results %.3f\n", double(MonotonicNanoseconds() - clicked_) / 1e6);
            if (!clickLimits_) {
                Finish();
            }
            QTimer::singleShot(0, widget, [this, widget] { Click(*widget, "bitLimits", limitsClicked_); });
        } else if (limitsClicked_ != 0 && std::strcmp(window, "TfrmReturnLimits") == 0) {
            std::printf("limits %.3f\n", double(MonotonicNanoseconds() - limitsClicked_) / 1e6);
            Finish();
        }
        return false;
    }

private:
    // Clicks the button of window, noting when in clickedAt; the click returns when the window it
    // opens closes, and the probe ends the program first.
    static void Click(QWidget& window, const char* name, std::int64_t& clickedAt) {
        auto* button = window.findChild<QPushButton*>(name);
        if (button == nullptr) {
            std::fprintf(stderr, "%s has no %s\n", window.metaObject()->className(), name);
            std::exit(1);
        }
        clickedAt = MonotonicNanoseconds();
        button->click();
        std::fprintf(stderr, "%s opened no window\n", name);
        std::exit(1);
    }

    bool clickAnalyze_;
    bool clickLimits_;
    bool mainShown_ = false;
    bool resultsShown_ = false;
    std::int64_t clicked_ = 0;
    std::int64_t limitsClicked_ = 0;
};

void InstallProbe() {
    const char* mode = std::getenv("KESTOVA_PROBE");
    if (mode == nullptr || *mode == '\0') {
        return;
    }
    const bool limits = std::strcmp(mode, "limits") == 0;
    auto* probe = new TWindowProbe(limits || std::strcmp(mode, "analyze") == 0, limits);
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
