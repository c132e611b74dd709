// A probe that bench/whole-process.py loads into the window program (LD_PRELOAD), so that the
// program's own start-up is timed as a user meets it, unchanged. With KESTOVA_PROBE set it watches
// the program's windows from inside and prints on standard output
//   main NANOSECONDS     the monotonic clock when the main window is first painted
//   results MILLISECONDS from the click on the analyze button to the results window's first paint
// and ends the program: KESTOVA_PROBE=startup after the main window, =analyze after clicking the
// analyze button once the main window shows and seeing the results window. Without KESTOVA_PROBE
// it does nothing.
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
    explicit TWindowProbe(bool clickAnalyze) : clickAnalyze_(clickAnalyze) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(watched) : nullptr;
        if (widget == nullptr || !widget->isWindow()) {
            return false;
        }
        const char* window = widget->metaObject()->className();
        if (!mainShown_ && std::strcmp(window, "TfrmMain") == 0) {
            mainShown_ = true;
            std::printf("main %lld\n", static_cast<long long>(MonotonicNanoseconds()));
            if (!clickAnalyze_) {
                Finish();
            }
            // After this paint, as a user's click comes after the window is on the screen.
            QTimer::singleShot(0, widget, [this, widget] { Click(*widget); });
        } else if (clicked_ != 0 && std::strcmp(window, "TfrmDisplayResults") == 0) {
            std::printf("results %.3f\n", double(MonotonicNanoseconds() - clicked_) / 1e6);
            Finish();
        }
        return false;
    }

private:
    void Click(QWidget& main) {
        auto* button = main.findChild<QPushButton*>("btnAnalyze");
        if (button == nullptr) {
            std::fprintf(stderr, "the main window has no btnAnalyze\n");
            std::exit(1);
        }
        clicked_ = MonotonicNanoseconds();
        button->click(); // returns when the results window closes; the probe ends the program first
        std::fprintf(stderr, "the analyze button showed no results window\n");
        std::exit(1);
    }

    bool clickAnalyze_;
    bool mainShown_ = false;
    std::int64_t clicked_ = 0;
};

void InstallProbe() {
    const char* mode = std::getenv("KESTOVA_PROBE");
    if (mode == nullptr || *mode == '\0') {
        return;
    }
    auto* probe = new TWindowProbe(std::strcmp(mode, "analyze") == 0);
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
