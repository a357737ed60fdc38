// The UTC clock shared by the log and the R-5000 clocks window.
#include "windows/utc_clock.h"

#include "radiolink/virtual_clock.h"

#include <cstdlib>
#include <ctime>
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

TEST(UtcClock, AutoTakesTheComputersZoneWithDaylightSavingAndHalfHours)
{
    const struct {
        LocalDateTime local;  // as the computer reports it, with its zone's offset in minutes
        const char* utc;
    } cases[] = {
        {{1992, 12, 31, 20, 15, 0, -300}, "1993-01-01 01:15:00"},  // New York, winter
        {{1992, 7, 1, 20, 15, 0, -240}, "1992-07-02 00:15:00"},    // New York, daylight saving
        {{1993, 1, 1, 5, 0, 0, 330}, "1992-12-31 23:30:00"},       // India
        {{1992, 12, 31, 22, 0, 9, -210}, "1993-01-01 01:30:09"},   // Newfoundland
        {{1992, 6, 15, 10, 0, 0, 345}, "1992-06-15 04:15:00"},     // Nepal
        {{1992, 3, 1, 0, 10, 0, 60}, "1992-02-29 23:10:00"},       // back into a leap day
    };
    ravtune::radiolink::VirtualClock clock;
    for (const auto& c : cases) {
        clock.setLocal(c.local);
        EXPECT_EQ(text(UtcClock(clock, UtcOffset::automatic()).now()), c.utc) << text(c.local);
        // A number typed into the profile still means whole hours, whatever the zone.
        EXPECT_EQ(text(UtcClock(clock, -6).now()), text(utcFromLocal(c.local, -6)));
    }
}

TEST(UtcClock, AutoOnTheComputersClockIsTheSystemsUtc)
{
    // Zones given as rules, so no time zone database is needed.
    const char* zones[] = {"IST-5:30", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3", "UTC0"};
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    ravtune::radiolink::SystemClock system;
    auto utcNow = [] {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[40];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min);
        return std::string(buf);
    };
    for (const char* zone : zones) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        const std::string before = utcNow();
        const std::string ours = text(UtcClock(system, UtcOffset::automatic()).now()).substr(0, 16);
        const std::string after = utcNow();
        EXPECT_TRUE(ours == before || ours == after) << zone << ": " << ours << " against " << before;
    }
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
    EXPECT_EQ(system.localNow().utcOffsetMinutes, 330);
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(UtcClock, ClockTextHasLeadingZeros)
{
    EXPECT_EQ(clockText(7, 5), "07:05");
    EXPECT_EQ(clockText(14, 30), "14:30");
    EXPECT_EQ(clockText(0, 0), "00:00");
}
