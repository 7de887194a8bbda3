#include "calendar/WeekStart.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace lunisol {
namespace {

// _NL_TIME_WEEK_1STDAY is a number stored in the place of a pointer (glibc's own union).
int FirstWeekdayOf(locale_t locale) {
    const char* origin = nl_langinfo_l(_NL_TIME_WEEK_1STDAY, locale);
    const char* first = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, locale);
    if (!first)
        return 0;
    uint32_t word = 0;
    std::memcpy(&word, &origin, sizeof word);
    return FirstWeekdayFrom(word, static_cast<unsigned char>(first[0]));
}

} // namespace

int FirstWeekdayOfLocale() {
    // The program's LC_TIME, whatever the other categories say.
    const locale_t locale = newlocale(LC_TIME_MASK, std::setlocale(LC_TIME, nullptr), nullptr);
    if (!locale)
        return 0;
    const int day = FirstWeekdayOf(locale);
    freelocale(locale);
    return day;
}

int FirstWeekdayOfLocale(const char* name) {
    const locale_t locale = newlocale(LC_TIME_MASK, name, nullptr);
    if (!locale)
        return 0;
    const int day = FirstWeekdayOf(locale);
    freelocale(locale);
    return day;
}

int32_t IsoWeekNumber(DateSerial d) {
    const int32_t day = static_cast<int32_t>(std::floor(d));
    // Monday 0 .. Sunday 6; the week's Thursday decides the year it belongs to.
    const int mondayBased = (WeekdayOf(day) + 5) % 7;
    const int32_t thursday = day - mondayBased + 3;
    const CivilDate thursdayDate = SplitDate(thursday);
    DateSerial january1 = 0;
    TryEncodeDatePart(thursdayDate.Year, 1, 1, january1);
    return (thursday - static_cast<int32_t>(january1)) / 7 + 1;
}

} // namespace lunisol
