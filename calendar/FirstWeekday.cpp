#include "calendar/FirstWeekday.h"

#include "calendar/DateSerial.h"

#include <langinfo.h>

namespace lunisol {

namespace {
constexpr int kSunday = 1;
}

int FirstWeekdayFrom(int32_t week1stDay, int firstWeekday) {
    DateSerial origin = 0;
    if (firstWeekday < 1 || firstWeekday > 7 ||
        !TryEncodeDatePart(week1stDay / 10000, week1stDay / 100 % 100, week1stDay % 100, origin))
        return kSunday;
    return (WeekdayOf(origin) - 1 + firstWeekday - 1) % 7 + 1;
}

int LocaleFirstWeekday() {
    // glibc hands the number of _NL_TIME_WEEK_1STDAY over in the pointer's place, and
    // _NL_TIME_FIRST_WEEKDAY as the first byte of a string.
    union {
        const char* Pointer;
        uint32_t Word;
    } week1stDay{nl_langinfo(_NL_TIME_WEEK_1STDAY)};
    const char* firstWeekday = nl_langinfo(_NL_TIME_FIRST_WEEKDAY);
    if (firstWeekday == nullptr)
        return kSunday;
    return FirstWeekdayFrom(static_cast<int32_t>(week1stDay.Word),
                            static_cast<unsigned char>(firstWeekday[0]));
}

} // namespace lunisol
