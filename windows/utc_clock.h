#pragma once

#include "radiolink/clock.h"

#include <string>

namespace ravtune::windows {

using radiolink::LocalDateTime;

// The configured UTC offset: whole hours (local minus UTC) as typed into the profile,
// or "auto": the computer's own time zone, daylight saving and half-hour zones included.
class UtcOffset {
public:
    UtcOffset(int hours = 0) : hours_(hours) {}  // NOLINT: a number is an offset in hours
    static UtcOffset automatic()
    {
        UtcOffset o;
        o.automatic_ = true;
        return o;
    }
    bool isAutomatic() const { return automatic_; }
    int hours() const { return hours_; }
    bool operator==(const UtcOffset&) const = default;

private:
    bool automatic_ = false;
    int hours_ = 0;
};

// UTC date and time from a local one and the UTC offset (hours, local minus UTC).
// Moves across day, month and year ends in either direction, so zones east of UTC
// roll back to the previous day; leap years follow the Gregorian rule.
LocalDateTime utcFromLocal(const LocalDateTime& local, int utcOffsetHours);
// The same with the offset in minutes.
LocalDateTime utcFromLocalMinutes(const LocalDateTime& local, int utcOffsetMinutes);

// The one UTC clock the log and the clocks window read: the computer's local time
// (through the radio link's Clock, so tests set it) minus the configured offset, or
// minus the computer's own zone offset at that moment for "auto".
class UtcClock {
public:
    UtcClock(const radiolink::Clock& clock, UtcOffset utcOffset) : clock_(clock), offset_(utcOffset) {}
    LocalDateTime now() const
    {
        const LocalDateTime local = clock_.localNow();
        return offset_.isAutomatic() ? utcFromLocalMinutes(local, local.utcOffsetMinutes)
                                     : utcFromLocal(local, offset_.hours());
    }
    LocalDateTime localNow() const { return clock_.localNow(); }
    UtcOffset utcOffset() const { return offset_; }

private:
    const radiolink::Clock& clock_;
    UtcOffset offset_;
};

// Clock text: "hh:mm" with leading zeros ("07:05").
std::string clockText(int hour, int minute);

}  // namespace ravtune::windows
