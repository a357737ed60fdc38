// The UTC clock shared by the log and the R-5000 clocks window.
#include "windows/utc_clock.h"

#include "radiolink/virtual_clock.h"

#include <gtest/gtest.h>

using namespace ravtune::windows;
using ravtune::radiolink::LocalDateTime;

namespace {
std::string text(const LocalDateTime& t)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}
}  // namespace

TEST(UtcClock, RollsAcrossDayMonthAndYearEnds)
{
    const struct {
        LocalDateTime local;
        int offset;
        const char* utc;
    } cases[] = {
        {{1992, 12, 31, 20, 15, 0}, -6, "1993-01-01 02:15:00"},
        {{1992, 2, 28, 21, 0, 0}, -5, "1992-02-29 02:00:00"},  // leap year
        {{1991, 2, 28, 21, 0, 0}, -5, "1991-03-01 02:00:00"},
        {{1992, 2, 29, 21, 10, 0}, -5, "1992-03-01 02:10:00"},
        {{1992, 4, 30, 23, 59, 59}, -1, "1992-05-01 00:59:59"},  // 30-day month
        {{1992, 1, 31, 19, 0, 0}, -5, "1992-02-01 00:00:00"},
        {{1992, 6, 15, 10, 30, 7}, -6, "1992-06-15 16:30:07"},  // same day
        {{1992, 6, 15, 10, 30, 7}, 0, "1992-06-15 10:30:07"},
        // Zones east of UTC go back a day instead of showing a negative hour.
        {{1993, 1, 1, 0, 30, 0}, 1, "1992-12-31 23:30:00"},
        {{1992, 3, 1, 5, 0, 0}, 9, "1992-02-29 20:00:00"},
        {{1991, 3, 1, 5, 0, 0}, 9, "1991-02-28 20:00:00"},
        {{1992, 6, 15, 10, 0, 0}, 2, "1992-06-15 08:00:00"},
        // Century years follow the Gregorian rule.
        {{2100, 2, 28, 22, 0, 0}, -5, "2100-03-01 03:00:00"},
        {{2000, 2, 28, 22, 0, 0}, -5, "2000-02-29 03:00:00"},
        // A three-character offset can be far beyond a day.
        {{1992, 6, 15, 10, 0, 0}, -99, "1992-06-19 13:00:00"},
        {{1992, 6, 15, 10, 0, 0}, 999, "1992-05-04 19:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(utcFromLocal(c.local, c.offset)), c.utc) << text(c.local) << " offset " << c.offset;
}

TEST(UtcClock, ReadsTheComputersLocalTimeThroughTheClock)
{
    ravtune::radiolink::VirtualClock clock;
    clock.setLocal({1992, 12, 31, 20, 15, 42});
    const UtcClock utc(clock, -6);
    EXPECT_EQ(text(utc.now()), "1993-01-01 02:15:42");
    clock.setLocal({1992, 12, 31, 8, 5, 0});
    EXPECT_EQ(text(utc.now()), "1992-12-31 14:05:00");
}

TEST(UtcClock, ClockTextHasLeadingZeros)
{
    EXPECT_EQ(clockText(7, 5), "07:05");
    EXPECT_EQ(clockText(14, 30), "14:30");
    EXPECT_EQ(clockText(0, 0), "00:00");
}
