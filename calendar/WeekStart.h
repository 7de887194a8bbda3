#pragma once

#include "calendar/DateSerial.h"

#include <cstdint>

namespace lunisol {

// The first day of the week (0 Sunday .. 6 Saturday) as glibc's LC_TIME gives it, the way
// GTK's calendar reads it: the weekday of the week's origin date (_NL_TIME_WEEK_1STDAY, a
// number YYYYMMDD) plus _NL_TIME_FIRST_WEEKDAY (1 = that origin's day) minus 1, mod 7.
// Sunday for values that make no date or no weekday.
constexpr int FirstWeekdayFrom(int64_t weekOrigin, int firstWeekday) {
    DateSerial origin = 0;
    if (firstWeekday < 1 || firstWeekday > 7 ||
        !TryEncodeDatePart(static_cast<int>(weekOrigin / 10000),
                           static_cast<int>(weekOrigin / 100 % 100),
                           static_cast<int>(weekOrigin % 100), origin))
        return 0;
    return (WeekdayOf(origin) - 1 + firstWeekday - 1) % 7;
}

// That of the program's LC_TIME (as set by setlocale), or of the named locale; Sunday for a
// locale that is not there.
int FirstWeekdayOfLocale();
int FirstWeekdayOfLocale(const char* name);

// The ISO 8601 week number (1..53) of a day: weeks from Monday, week 1 holding 4 January.
int32_t IsoWeekNumber(DateSerial d);

} // namespace lunisol
