#include "component/LunarYears.h"

#include <array>
#include <bit>
#include <limits>

namespace lunisol {

namespace {

// One word per lunar year 1900..2100: bits 15..4 are the lengths of months 1..12 (set: 30
// days, clear: 29); bits 3..0 name the regular month that the leap month follows (0: none;
// F: none, and the previous year's leap month has 30 days).
// 1906 and 1914 differ from the historical source table by one month boundary each, where
// the observatories' tables (and our Gregorian-to-lunar records) place the month one day apart;
// so do 2089 (month 8 begins on 4 September 2089) and 2097 (month 7 on 7 August 2097), where
// the new moons fall on those days.
constexpr auto kLunarYearWords = std::to_array<uint16_t>({
    0x4BD8, 0x4AE0, 0xA570, 0x54D5, 0xD260, 0xD950, 0x6554, 0x56AF, 0x9AD0, 0x55D2, // 1900
    0x4AE0, 0xA5B6, 0xA4D0, 0xD250, 0xD255, 0xB54F, 0xD6A0, 0xADA2, 0x95B0, 0x4977, // 1910
    0x497F, 0xA4B0, 0xB4B5, 0x6A50, 0x6D40, 0xAB54, 0x2B6F, 0x9570, 0x52F2, 0x4970, // 1920
    0x6566, 0xD4A0, 0xEA50, 0x6A95, 0x5ADF, 0x2B60, 0x86E3, 0x92EF, 0xC8D7, 0xC95F, // 1930
    0xD4A0, 0xD8A6, 0xB55F, 0x56A0, 0xA5B4, 0x25DF, 0x92D0, 0xD2B2, 0xA950, 0xB557, // 1940
    0x6CA0, 0xB550, 0x5355, 0x4DAF, 0xA5B0, 0x4573, 0x52BF, 0xA9A8, 0xE950, 0x6AA0, // 1950
    0xAEA6, 0xAB50, 0x4B60, 0xAAE4, 0xA570, 0x5260, 0xF263, 0xD950, 0x5B57, 0x56A0, // 1960
    0x96D0, 0x4DD5, 0x4AD0, 0xA4D0, 0xD4D4, 0xD250, 0xD558, 0xB540, 0xB6A0, 0x95A6, // 1970
    0x95BF, 0x49B0, 0xA974, 0xA4B0, 0xB27A, 0x6A50, 0x6D40, 0xAF46, 0xAB60, 0x9570, // 1980
    0x4AF5, 0x4970, 0x64B0, 0x74A3, 0xEA50, 0x6B58, 0x5AC0, 0xAB60, 0x96D5, 0x92E0, // 1990
    0xC960, 0xD954, 0xD4A0, 0xDA50, 0x7552, 0x56A0, 0xABB7, 0x25D0, 0x92D0, 0xCAB5, // 2000
    0xA950, 0xB4A0, 0xBAA4, 0xAD50, 0x55D9, 0x4BA0, 0xA5B0, 0x5176, 0x52BF, 0xA930, // 2010
    0x7954, 0x6AA0, 0xAD50, 0x5B52, 0x4B60, 0xA6E6, 0xA4E0, 0xD260, 0xEA65, 0xD530, // 2020
    0x5AA0, 0x76A3, 0x96D0, 0x4AFB, 0x4AD0, 0xA4D0, 0xD0B6, 0xD25F, 0xD520, 0xDD45, // 2030
    0xB5A0, 0x56D0, 0x55B2, 0x49B0, 0xA577, 0xA4B0, 0xAA50, 0xB255, 0x6D2F, 0xADA0, // 2040
    0x4B63, 0x937F, 0x49F8, 0x4970, 0x64B0, 0x68A6, 0xEA5F, 0x6B20, 0xA6C4, 0xAAEF, // 2050
    0x92E0, 0xD2E3, 0xC960, 0xD557, 0xD4A0, 0xDA50, 0x5D55, 0x56A0, 0xA6D0, 0x55D4, // 2060
    0x52D0, 0xA9B8, 0xA950, 0xB4A0, 0xB6A6, 0xAD50, 0x55A0, 0xABA4, 0xA5B0, 0x52B0, // 2070
    0xB273, 0x6930, 0x7337, 0x6AA0, 0xAD50, 0x4B55, 0x4B6F, 0xA570, 0x54E4, 0xD160, // 2080
    0xE968, 0xD520, 0xDAA0, 0x6AA6, 0x56DF, 0x4AE0, 0xA9D4, 0xA2D0, 0xD150, 0xF252, // 2090
    0xD520,                                                                         // 2100
});
static_assert(kLunarYearWords.size() == kLastLunarWordYear - kFirstLunarWordYear + 1);

constexpr bool InWordTable(int32_t year) {
    return year >= kFirstLunarWordYear && year <= kLastLunarWordYear;
}

constexpr uint16_t WordOf(int32_t year) { return kLunarYearWords[year - kFirstLunarWordYear]; }

constexpr int32_t LeapOf(int32_t year) {
    const int32_t low = WordOf(year) & 0xF;
    return low == 0xF ? 0 : low;
}

constexpr int32_t LeapDaysOf(int32_t year) {
    if (LeapOf(year) == 0 || year + 1 > kLastLunarWordYear)
        return 0;
    return (WordOf(year + 1) & 0xF) == 0xF ? 30 : 29;
}

constexpr int32_t YearDaysOf(int32_t year) {
    return 348 + std::popcount(static_cast<unsigned>(WordOf(year) & 0xFFF0)) + LeapDaysOf(year);
}

// Day 1 of month 1 of lunar year 2000 is 5 February 2000; every result counts from there.
constexpr int32_t kLunarEpochYear = 2000;
constexpr int32_t kLunarEpochDay = 36561;

// DateSerial of day 1 of month 1 of each convertible lunar year, summed once at compile time.
constexpr auto BuildNewYears() {
    std::array<int32_t, kLastConvertibleLunarYear - kFirstConvertibleLunarYear + 1> days{};
    for (int32_t y = kFirstConvertibleLunarYear; y <= kLastConvertibleLunarYear; ++y) {
        int32_t count = 0;
        for (int32_t k = kLunarEpochYear; k < y; ++k)
            count += YearDaysOf(k);
        for (int32_t k = y; k < kLunarEpochYear; ++k)
            count -= YearDaysOf(k);
        days[y - kFirstConvertibleLunarYear] = kLunarEpochDay + count;
    }
    return days;
}

constexpr auto kNewYears = BuildNewYears();

} // namespace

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
    return static_cast<DateSerial>(kNewYears[d.Year - kFirstConvertibleLunarYear] + count);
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
