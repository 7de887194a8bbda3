#pragma once

#include <cstdint>

// The first day of the week as the C library's locale data give it, for the window and the
// command line alike.
namespace lunisol {

// 1 = Sunday .. 7 = Saturday, as WeekdayOf counts. glibc gives a day from which its weekday
// numbering starts (week_1stday, a date as YYYYMMDD: 19971130, a Sunday, in most locales) and
// the number of the week's first day in that numbering (first_weekday, 1 = that date's
// weekday); the first weekday is the weekday of that date plus first_weekday - 1. Sunday for
// values that name no date or no day of a week.
int FirstWeekdayFrom(int32_t week1stDay, int firstWeekday);

// The first weekday of the current LC_TIME locale (after setlocale): Sunday under C and POSIX.
int LocaleFirstWeekday();

} // namespace lunisol
