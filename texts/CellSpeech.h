#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"

#include <array>
#include <string>
#include <string_view>

namespace lunisol {

// Weekday names as a screen reader should say them, 1 = Sunday .. 7 = Saturday (WeekdayOf).
inline constexpr std::array<std::string_view, 7> kSpokenWeekdays{
    "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// How a day's state is said after the rest of its name.
inline constexpr std::string_view kSpokenToday = "今天";
inline constexpr std::string_view kSpokenSelected = "已选中";

// The words between the parts of a spoken day.
inline constexpr std::string_view kSpokenPause = "，";

// The whole day in words, for the accessible name of its grid cell, composed from the values of
// the calendar rather than from the painted text: "2024年2月10日 星期六，农历正月初一，春节，
// 弥勒佛圣诞，春节 放假", then "今天" and "已选中" where they hold. A day outside the years of
// the lunar tables says only its Gregorian date, weekday and state; a day outside the date
// range says nothing. A note (that the selection is the next day's 子时, say) comes last.
std::string SpokenDay(CalendarDay day, bool today, bool selected, std::string_view note = {});

// The festivals of a day in spoken form, Gregorian first, separated by pauses, without the
// leading blanks, the commas and the trailing marks of the festival lists ("春节，弥勒佛圣诞").
std::string SpokenFestivals(DateSerial d);

// The year, month and day pillars at the start of the day (00:00, before the opening term
// of a term day): "甲辰年 丙寅月 甲子日". Empty outside the years of the lunar tables.
std::string SpokenPillars(DateSerial d);

// The twelfth lunar month is written 蜡月 on purpose, a variant of the common 腊月; its
// first day, whose cell shows the name, says so after the pillars.
inline constexpr std::string_view kSpokenTwelfthMonth = "蜡月，即腊月";

// A day cell's accessible description: its pillars, then on the first day of 蜡月 that note
// ("癸卯年 乙丑月 甲戌日，蜡月，即腊月").
std::string SpokenDescription(CalendarDay day);

} // namespace lunisol
