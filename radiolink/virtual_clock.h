#pragma once

#include "radiolink/clock.h"

#include <functional>
#include <vector>

namespace ravtune::radiolink {

// A clock for tests: sleeping advances virtual time at once.
class VirtualClock final : public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    void sleepMs(int ms) override
    {
        if (ms > 0)
            now_ += ms;
        sleeps_.push_back(ms);
    }
    LocalDateTime localNow() const override { return local_; }

    void advance(std::int64_t ms) { now_ += ms; }
    void setLocal(const LocalDateTime& dt) { local_ = dt; }
    // Every sleep requested so far, in order (the waits on the wire).
    const std::vector<int>& sleeps() const { return sleeps_; }
    void clearSleeps() { sleeps_.clear(); }

private:
    std::int64_t now_ = 1000;
    LocalDateTime local_{1992, 12, 31, 20, 15, 0};
    std::vector<int> sleeps_;
};

}  // namespace ravtune::radiolink
