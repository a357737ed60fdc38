#pragma once

#include "radiolink/clock.h"

#include <string>

namespace ravtune::windows {

using radiolink::LocalDateTime;

// UTC date and time from a local one and the UTC offset (hours, local minus UTC).
// Moves across day, month and year ends in either direction, so zones east of UTC
// roll back to the previous day; leap years follow the Gregorian rule.
LocalDateTime utcFromLocal(const LocalDateTime& local, int utcOffsetHours);

// The one UTC clock the log and the clocks window read: the computer's local time
// (through the radio link's Clock, so tests set it) minus the configured offset.
class UtcClock {
public:
    UtcClock(const radiolink::Clock& clock, int utcOffsetHours) : clock_(clock), offset_(utcOffsetHours) {}
    LocalDateTime now() const { return utcFromLocal(clock_.localNow(), offset_); }
    LocalDateTime localNow() const { return clock_.localNow(); }
    int utcOffset() const { return offset_; }

private:
    const radiolink::Clock& clock_;
    int offset_;
};

// Clock text: "hh:mm" with leading zeros ("07:05").
std::string clockText(int hour, int minute);

}  // namespace ravtune::windows
