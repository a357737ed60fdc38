/*
 * Implements the real clock: monotonic milliseconds from the steady clock, sleeps that wait for an
 * absolute CLOCK_MONOTONIC deadline, and the local calendar time with its UTC offset.
 */
#include "radiolink/clock.h"

#include <cerrno>
#include <time.h>

namespace ravtune::radiolink {

std::int64_t SystemClock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepMs(int ms)
{
    if (ms <= 0)
        return;
    requested_ += ms;
    // Absolute deadline on the monotonic clock: a signal cannot make the wait shorter or longer.
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += ms / 1000;
    // Example: ms = 1500 adds 1 s and 500000000 ns; a sum at or past one second carries into
    // tv_sec, keeping tv_nsec below 1000000000 as clock_nanosleep requires.
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

LocalDateTime SystemClock::localNow() const
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0; tm_gmtoff is in seconds, so it is divided down
    // to minutes.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(tm.tm_gmtoff / 60)};
}

}  // namespace ravtune::radiolink
