#pragma once

#include "radiolink/clock.h"

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace ravtune::radiolink {

// A clock for tests: sleeping advances virtual time at once.
class VirtualClock final : public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    void sleepMs(int ms) override
    {
        sleeps_.push_back(ms);
        if (ms > 0)
            advance(ms);
    }
    LocalDateTime localNow() const override { return local_; }

    void advance(std::int64_t ms)
    {
        now_ += ms;
        if (action_ && now_ >= actionAt_)
            std::exchange(action_, nullptr)();
    }
    // Runs action once, when virtual time first reaches atMs (by a sleep or an advance):
    // something that happens in the middle of a piece of work, such as a device going away.
    void at(std::int64_t atMs, std::function<void()> action)
    {
        actionAt_ = atMs;
        action_ = std::move(action);
    }
    void setLocal(const LocalDateTime& dt) { local_ = dt; }
    // Every sleep requested so far, in order (the waits on the wire).
    const std::vector<int>& sleeps() const { return sleeps_; }
    void clearSleeps() { sleeps_.clear(); }

private:
    // Read on the GUI thread while an operation sleeps on the radio's (worker-mode tests).
    std::atomic<std::int64_t> now_ = 1000;
    LocalDateTime local_{1992, 12, 31, 20, 15, 0};
    std::vector<int> sleeps_;
    std::int64_t actionAt_ = 0;
    std::function<void()> action_;
};

}  // namespace ravtune::radiolink
