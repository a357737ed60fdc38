#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace ravtune::radiolink {

// Local calendar date and time as the computer reports it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int utcOffsetMinutes = 0;  // this local time minus UTC in the computer's zone (daylight saving included)
};

// Time source for the radio exchanges and everything that reads the computer's clock.
// The real one sleeps until a deadline; tests use VirtualClock so waits cost nothing.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed start (monotonic).
    virtual std::int64_t nowMs() const = 0;
    // Blocks for ms milliseconds without dispatching any event and without spinning.
    virtual void sleepMs(int ms) = 0;
    virtual LocalDateTime localNow() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t nowMs() const override;
    void sleepMs(int ms) override;
    LocalDateTime localNow() const override;
    // Milliseconds asked for by sleepMs so far (the protocol's own waits).
    std::int64_t requestedSleepMs() const { return requested_; }

private:
    std::int64_t requested_ = 0;
};

}  // namespace ravtune::radiolink
