#pragma once

#include "calendar/DateSerial.h"
#include "calendar/LunarDate.h"

#include <cstdint>

namespace lunisol {

// What LunarToGregorian gives for a lunar date that does not exist: 0001-01-01.
inline constexpr DateSerial kNoSuchLunarDate = kFirstDay;

// The lunar years whose months are known. Outside them the year operations give 0.
inline constexpr int kFirstLunarWordYear = 1900;
inline constexpr int kLastLunarWordYear = 2100;
// The lunar years that convert to Gregorian dates.
inline constexpr int kFirstConvertibleLunarYear = 1901;
inline constexpr int kLastConvertibleLunarYear = 2100;

int32_t LunarYearDays(int32_t year); // days of the year, leap month included
int32_t LeapMonthDays(int32_t year); // 0 without a leap month, else 29 or 30
int32_t LeapMonthOf(int32_t year);   // the regular month that the leap month follows, 0 for none
int32_t LunarMonthDays(int32_t year, int32_t month); // 29 or 30 for a regular month

bool IsValidLunarDate(const LunarDate& d);
DateSerial LunarToGregorian(const LunarDate& d); // kNoSuchLunarDate when the date is not valid
DateSerial AddDays(int32_t days, DateSerial x);
LunarDate MakeLunarDate(int32_t year, int32_t signedMonth, int32_t day); // negative month: leap

} // namespace lunisol
