#pragma once

#include "measure.h"

#include "radiolink/clock.h"

namespace ravtune::bench {

// This process's CPU time spent inside the link's waits (its sleeps and its waits on the
// port), apart from the work around them: writing, reading, taking the replies apart.
class WaitMeter {
public:
    void enter()
    {
        if (depth_++ == 0)
            cpu0_ = nowMs(CLOCK_PROCESS_CPUTIME_ID);
    }
    void leave()
    {
        if (--depth_ == 0)
            cpuMs_ += nowMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0_;
    }
    double cpuMs() const { return cpuMs_; }
    void reset() { cpuMs_ = 0; }

private:
    int depth_ = 0;  // a port's wait may sleep on the clock: count that once
    double cpu0_ = 0;
    double cpuMs_ = 0;
};

// The system clock, with its sleeps metered.
class MeteredClock final : public radiolink::Clock {
public:
    explicit MeteredClock(WaitMeter& meter) : meter_(meter) {}
    std::int64_t nowMs() const override { return clock_.nowMs(); }
    void sleepMs(int ms) override
    {
        meter_.enter();
        clock_.sleepMs(ms);
        meter_.leave();
    }
    radiolink::LocalDateTime localNow() const override { return clock_.localNow(); }

private:
    radiolink::SystemClock clock_;
    WaitMeter& meter_;
};

}  // namespace ravtune::bench
