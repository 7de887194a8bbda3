#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"
#include "calendar/LunarDate.h"
#include "calendar/TableChecks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lunisol {

inline constexpr std::array<std::string_view, 12> LunarMonthNames{
    "正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "蜡"};

inline constexpr std::array<std::string_view, 30> LunarDayNames{
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

static_assert(AllNamed(LunarMonthNames) && AllNamed(LunarDayNames));

inline constexpr std::string_view LeapText = "闰";
inline constexpr std::string_view MonthText = "月";

// The Gregorian years whose lunar months the conversion knows: the days that carry lunar
// dates, names, festivals and pillars' labels in the grid and the window.
inline constexpr int kFirstLunarTableYear = 1901;
inline constexpr int kLastLunarTableYear = 2100;
inline constexpr CalendarDay kFirstLunarTableDay = *CalendarDay::OfDate(kFirstLunarTableYear, 1, 1);
inline constexpr CalendarDay kLastLunarTableDay = *CalendarDay::OfDate(kLastLunarTableYear, 12, 31);

// The lunar date of a day (its year named by the Gregorian year in which the lunar year
// begins); none outside 1901..2100. Every other operation is made from this one, so a caller
// that wants several fields or names of one day converts it once.
std::optional<LunarDate> LunarDateOf(CalendarDay day);
std::optional<LunarDate> LunarDateOf(DateSerial d); // the day of d; its time of day is ignored

// The names of a lunar date that LunarDateOf gave.
std::string LunarMonthNameOf(const LunarDate& date);   // "正月", "闰二"
std::string LunarDayNameOf(const LunarDate& date);     // "初一"
std::string LunarMonthInDateOf(const LunarDate& date); // "冬月", "闰二月"
std::string LunarDateTextOf(const LunarDate& date);    // "二月初一", "闰二月初一"

// Every operation ignores the time of day of its argument.
int32_t GregorianDayOfYear(DateSerial d); // 1 for 1 January; 0 outside the date range
LunarCode LunarCodeOfDate(DateSerial d);
int32_t LunarMonthOfDate(DateSerial d); // negative in a leap month
int32_t LunarDayOfDate(DateSerial d);
uint16_t LunarYearOfDate(DateSerial d);         // Gregorian year in which the lunar year begins
std::string LunarMonthNameOfDate(DateSerial d); // "正月", "闰二"; empty outside 1901..2100
std::string LunarDayNameOfDate(DateSerial d);   // "初一"; empty outside 1901..2100
std::string LunarMonthDayNameOfDate(DateSerial d);
// The lunar month of a day as a date names it: "冬月", "闰二月"; empty outside the tables.
std::string LunarMonthInDate(DateSerial d);
// The month and day as a date reads them: "二月初一", "闰二月初一"; empty outside 1901..2100.
std::string LunarDateTextOfDate(DateSerial d);

} // namespace lunisol
