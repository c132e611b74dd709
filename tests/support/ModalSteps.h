#pragma once
// Driving modal windows in tests: a step is queued before the code under test opens a modal window
// and runs on that window once it is up, while the code waits in its modal loop. A window that the
// step leaves open, or one that never comes, ends the wait after a few seconds instead of hanging
// the test; Failed() then tells.
#include <functional>
#include <memory>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class TModalSteps {
public:
    // Runs step on the next modal window other than the one active now.
    static void Next(std::function<void(QWidget*)> step) {
        QPointer<QWidget> before = QApplication::activeModalWidget();
        auto* poll = new QTimer;
        auto waited = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, [poll, before, waited, step] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr || window == before) {
                if (++*waited * PollMs > TimeoutMs) {
                    failed() = true;
                    poll->deleteLater();
                }
                return;
            }
            poll->stop();
            poll->deleteLater();
            QPointer<QWidget> guarded = window;
            step(window);
            QTimer::singleShot(TimeoutMs, [guarded] {
                if (guarded && guarded->isVisible()) {
                    failed() = true;
                    guarded->close();
                }
            });
        });
        poll->start(PollMs);
    }

    static bool Failed() { return failed(); }
    static void Reset() { failed() = false; }

private:
    static constexpr int PollMs = 10;
    static constexpr int TimeoutMs = 3000;
    static bool& failed() {
        static bool value = false;
        return value;
    }
};
