#include "calendar/LunarYears.h"

#include "calendar/LunarYearWords.h"

#include <bit>
#include <limits>

namespace lunisol {

using namespace lunar_words;

int32_t LunarYearDays(int32_t year) { return InWordTable(year) ? YearDaysOf(year) : 0; }

int32_t LeapMonthDays(int32_t year) { return InWordTable(year) ? LeapDaysOf(year) : 0; }

int32_t LeapMonthOf(int32_t year) { return InWordTable(year) ? LeapOf(year) : 0; }

int32_t LunarMonthDays(int32_t year, int32_t month) {
    if (!InWordTable(year))
        return 0;
    if (month < 1)
        month = 1;
    // Months past 12 read the low bits; past bit 0 the shifted mask is empty.
    const uint32_t mask = month <= 16 ? 0x8000u >> (month - 1) : 0;
    return (WordOf(year) & mask) ? 30 : 29;
}

bool IsValidLunarDate(const LunarDate& d) {
    if (d.Year > kLastConvertibleLunarYear || d.Year < kFirstConvertibleLunarYear)
        return false;
    if (d.Month > 12 || d.Day > 30)
        return false;
    if (d.IsLeap)
        return LeapMonthOf(d.Year) == d.Month && LeapMonthDays(d.Year) >= d.Day;
    return LunarMonthDays(d.Year, d.Month) >= d.Day;
}

DateSerial LunarToGregorian(const LunarDate& d) {
    if (!IsValidLunarDate(d))
        return kNoSuchLunarDate;
    const int32_t leap = LeapMonthOf(d.Year);
    // Days before day 1 of the month: 29 for each earlier regular month, 1 more for each
    // 30-day one (bits 15 down to 17 - Month), and the leap month when it comes earlier.
    int64_t count = 0;
    if (d.Month > 1) {
        const uint32_t earlier = (0xFFFFu << (17 - d.Month)) & 0xFFFFu;
        count = 29 * (d.Month - 1) + std::popcount(WordOf(d.Year) & earlier);
        if (leap >= 1 && leap <= d.Month - 1)
            count += LeapMonthDays(d.Year);
    }
    count += static_cast<int64_t>(d.Day) - 1;
    if (d.IsLeap)
        count += LunarMonthDays(d.Year, d.Month);
    return static_cast<DateSerial>(kNewYears[d.Year - kFirstYear] + count);
}

DateSerial AddDays(int32_t days, DateSerial x) { return x + days; }

LunarDate MakeLunarDate(int32_t year, int32_t signedMonth, int32_t day) {
    if (signedMonth >= 0)
        return {year, signedMonth, day, false};
    // The most negative month has no positive counterpart; it names no month either way.
    const int32_t month = signedMonth == std::numeric_limits<int32_t>::min()
                              ? std::numeric_limits<int32_t>::max()
                              : -signedMonth;
    return {year, month, day, true};
}

} // namespace lunisol
