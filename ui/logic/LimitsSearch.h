// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The limits of a solved analysis and their texts (FindReturnLimits, DescribeLimits), found on a
// thread of their own, so that a window stays responsive and can offer to stop: where thousands of
// relaxations each need a solve of their own, the search takes seconds. What the search says (the
// solver warnings of relaxed analyses, boxes with an OK button) is held and handed on by Take, on
// the caller's thread, as are its errors. The optimizer must not change while the search runs.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "logic/LimitTexts.h"
#include "optimizer/PortfolioOptimizer.h"
#include "portfolio/Messages.h"

class TLimitsSearch {
public:
    // Starts the search; finished is called on the search's thread once it has ended, found or
    // stopped.
    TLimitsSearch(const TPortfolioOptimizer& solved, std::function<void()> finished);
    // Stops the search and waits for its end.
    ~TLimitsSearch();
    TLimitsSearch(const TLimitsSearch&) = delete;
    TLimitsSearch& operator=(const TLimitsSearch&) = delete;

    // Asks the search to stop before its next row.
    void Stop();
    bool Finished() const { return finished_.load(); }

    // How far it has come: the rows of the allocation program behind it, of how many.
    struct TProgress {
        std::size_t Done = 0;
        std::size_t Rows = 0;
    };
    TProgress Progress() const { return {done_.load(), rows_.load()}; }

    // Waits for the end, then shows messages what the search said and throws its error, if any;
    // the texts, none when it was stopped.
    std::optional<TLimitTexts> Take(IMessages& messages);

private:
    struct TMessage {
        TMsgKind Kind;
        std::string Text;
        TMsgButtons Buttons;
        int HelpTopic;
    };

    void Search(const TPortfolioOptimizer& solved, const std::stop_token& stop);

    std::function<void()> onFinished_;
    std::atomic<std::size_t> done_ = 0;
    std::atomic<std::size_t> rows_ = 0;
    std::atomic<bool> finished_ = false;
    // Written by the search, read after its end.
    std::optional<TLimitTexts> texts_;
    std::exception_ptr error_;
    std::vector<TMessage> said_;
    std::jthread thread_; // last: it starts once the rest is in place, and is joined first
};
