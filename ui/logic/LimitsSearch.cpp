// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/LimitsSearch.h"

#include <utility>

#include "optimizer/ReturnLimits.h"

namespace {

// Holds what the search says; every box it shows has an OK button alone.
class THeldMessages : public IMessages {
public:
    // hold is called within Show, on whichever thread calls Show; here that is the search's own.
    explicit THeldMessages(std::function<void(TMsgKind, const std::string&, TMsgButtons, int)> hold)
        : hold_(std::move(hold)) {}
    TMsgAnswer Show(TMsgKind kind, const std::string& text, TMsgButtons buttons, int helpTopic) override {
        hold_(kind, text, buttons, helpTopic);
        return TMsgAnswer::OK;
    }

private:
    std::function<void(TMsgKind, const std::string&, TMsgButtons, int)> hold_;
};

// Links the row-by-row search to the atomics that Progress reads from another thread. It keeps
// references only, so it must not outlive Search.
class TStoppableProgress : public ILimitsProgress {
public:
    TStoppableProgress(const std::stop_token& stop, std::atomic<std::size_t>& done, std::atomic<std::size_t>& rows)
        : stop_(stop), done_(done), rows_(rows) {}
    bool Continue(std::size_t done, std::size_t rows) override {
        // Rows is stored before done, and Progress loads them in the opposite order, so a reader
        // that sees a new done never pairs it with an older row count.
        rows_.store(rows);
        done_.store(done);
        return !stop_.stop_requested();
    }

private:
    const std::stop_token& stop_;
    std::atomic<std::size_t>& done_;
    std::atomic<std::size_t>& rows_;
};

} // namespace

// The thread keeps a reference to solved, so solved must outlive the search.
TLimitsSearch::TLimitsSearch(const TPortfolioOptimizer& solved, std::function<void()> finished)
    : onFinished_(std::move(finished)),
      thread_([this, &solved](const std::stop_token& stop) { Search(solved, stop); }) {}

TLimitsSearch::~TLimitsSearch() { Stop(); }

void TLimitsSearch::Stop() { thread_.request_stop(); }

void TLimitsSearch::Search(const TPortfolioOptimizer& solved, const std::stop_token& stop) {
    try {
        THeldMessages messages([this](TMsgKind kind, const std::string& text, TMsgButtons buttons, int topic) {
            said_.push_back({kind, text, buttons, topic});
        });
        TStoppableProgress progress(stop, done_, rows_);
        const TReturnLimits limits = FindReturnLimits(solved, messages, TRelaxedSolve::FromFinalTableau, &progress);
        // A stopped search may have covered only part of the rows, so its limits are dropped and
        // texts_ stays empty.
        if (!stop.stop_requested()) {
            texts_ = DescribeLimits(solved, limits);
        }
    } catch (...) {
        // An exception leaving the thread's function would end the program, so it is kept for Take
        // to throw on the caller's thread.
        error_ = std::current_exception();
    }
    // Set before the callback, so that Finished is already true inside it, after a stop or an
    // error too.
    finished_.store(true);
    onFinished_();
}

std::optional<TLimitTexts> TLimitsSearch::Take(IMessages& messages) {
    // The join makes said_, error_ and texts_ readable without a lock. Take must not run inside
    // the finished callback, whose thread would then be joining itself.
    if (thread_.joinable()) {
        thread_.join();
    }
    for (const TMessage& message : said_) {
        messages.Show(message.Kind, message.Text, message.Buttons, message.HelpTopic);
    }
    said_.clear();
    if (error_) {
        std::rethrow_exception(std::exchange(error_, nullptr));
    }
    return std::move(texts_);
}
