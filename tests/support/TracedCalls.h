// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quickest adversary there can be, for tests of what a program does when a file changes under
// it: body runs in a child process that this one traces, and between() runs before each of the
// child's system calls, so that each look the child takes at the file system can find what the one
// before it did not.
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <ctime>
#include <functional>
#include <optional>

struct TTracedRun {
    bool Traced = false; // false where this process may not trace another: nothing was run
    bool Ended = false;  // false when the child still ran (or waited) after the patience given; it was killed
    int Status = -1;     // the child's exit status, when it Ended
};

inline TTracedRun RunWithEachCallPrecededBy(const std::function<int()>& body, const std::function<void()>& between,
                                            std::chrono::seconds patience = std::chrono::seconds(20)) {
    // Each stop of the child raises SIGCHLD here: waited for with a deadline, so that a child that
    // blocks for good fails the test instead of hanging it.
    sigset_t childSignal;
    sigset_t before;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    ::pthread_sigmask(SIG_BLOCK, &childSignal, &before);
    TTracedRun run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(1); // before its stop: Traced stays false
        }
        ::raise(SIGSTOP);
        ::_exit(body());
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto nextStop = [&](int& status) {
        for (;;) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                return true;
            }
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) {
                return false;
            }
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
            const timespec wait{seconds.count(), long(std::chrono::nanoseconds(left - seconds).count())};
            ::sigtimedwait(&childSignal, nullptr, &wait);
        }
    };
    int status = 0;
    bool stopped = nextStop(status);
    if (stopped && WIFSTOPPED(status)) {
        run.Traced = true;
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        int signal = 0;
        for (;;) {
            ::ptrace(PTRACE_SYSCALL, child, nullptr, signal);
            signal = 0;
            stopped = nextStop(status);
            if (!stopped || !WIFSTOPPED(status)) {
                break;
            }
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                signal = WSTOPSIG(status);
                continue;
            }
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY) {
                between();
            }
        }
    }
    if (!stopped) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    const timespec noWait{};
    while (::sigtimedwait(&childSignal, nullptr, &noWait) == SIGCHLD) {
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    run.Ended = stopped && WIFEXITED(status);
    run.Status = run.Ended ? WEXITSTATUS(status) : -1;
    return run;
}
