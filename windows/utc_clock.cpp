/*
 * Converts a local date and time to UTC by counting days. The date becomes a day number, and the
 * shifted minutes are split into whole days and minutes of the day with floor division. The day
 * number is then turned back into a date.
 */
#include "windows/utc_clock.h"

#include "common/decimal.h"

namespace ravtune::windows {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(long long y, int m, int d)
{
    // January and February count as months of the previous year, so a leap day is the last day of
    // the shifted year.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int* year, int* month, int* day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

long long floorDiv(long long a, long long b)
{
    // Rounds toward minus infinity: floorDiv(-30, 1440) is 0 - 1 = -1, where plain division gives
    // 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

LocalDateTime utcFromLocal(const LocalDateTime& local, int utcOffsetHours)
{
    return utcFromLocalMinutes(local, utcOffsetHours * 60);
}

LocalDateTime utcFromLocalMinutes(const LocalDateTime& local, int utcOffsetMinutes)
{
    // For example, 00:30 on 1 March of a leap year with an offset of 60 gives minutes -30.
    // floorDiv moves one day back to 29 February, and ofDay is 1410, so the time is 23:30.
    const long long minutes = static_cast<long long>(local.hour) * 60 + local.minute - utcOffsetMinutes;
    const long long days = daysFromCivil(local.year, local.month, local.day) + floorDiv(minutes, 24 * 60);
    const long long ofDay = minutes - floorDiv(minutes, 24 * 60) * 24 * 60;
    LocalDateTime utc = local;
    utc.hour = static_cast<int>(ofDay / 60);
    utc.minute = static_cast<int>(ofDay % 60);
    // The result is UTC, so its offset is zeroed; the other fields copied from local keep their
    // values.
    utc.utcOffsetMinutes = 0;
    civilFromDays(days, &utc.year, &utc.month, &utc.day);
    return utc;
}

std::string clockText(int hour, int minute)
{
    return zeroPadded(hour, 2) + ":" + zeroPadded(minute, 2);
}

}  // namespace ravtune::windows
