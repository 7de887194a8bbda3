#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFile.h"

#include <cstdint>
#include <string>

// What a reminder says, in Chinese: the notification's summary and body, built on the
// calendar's own names of the lunar months and days.
namespace lunisol::events {

// How far a day is from today: «今天», «明天», «后天», «3 天后», «昨天», «前天», «3 天前».
std::string DistanceText(CalendarDay day, CalendarDay today);

// «2027年9月15日».
std::string GregorianDateText(CalendarDay day);

// «农历八月十五 · 2027年9月15日»; without a lunar date (outside 1901..2100) the Gregorian alone.
std::string ReminderDates(CalendarDay day);

// «明天 · 农历八月十五 · 2027年9月15日»; a missed one begins «已错过 · ».
std::string ReminderBody(CalendarDay day, CalendarDay today, bool missed);

// The years since the event's first year that the occurrence on `day` counts (lunar years for
// a lunar event); 0 for the first year itself or an event that does not count.
int32_t YearsCounted(const EventRecord& event, CalendarDay day);

// The summary: the title, or with the years counted «妈妈 七十大寿» (a birthday's title loses a
// final «生日»; round years from 50 are 大寿, others «妈妈 65 岁生日»), «第 3 个结婚纪念日»
// (an anniversary's title gains «纪念日» unless it ends in 纪念日 or 忌日).
std::string ReminderSummary(const EventRecord& event, CalendarDay day);

// A make-up working day's reminder, naming the holiday it works for: «明天（周日）国庆节调休上班»;
// «今天（周日）国庆节调休上班» for one told late, on the day itself. Its body gives the dates
// alone, the summary having said when: «农历八月廿六 · 2027年10月9日».
std::string WorkdayReminderSummary(CalendarDay day, CalendarDay today);
std::string WorkdayReminderBody(CalendarDay day, bool missed);

} // namespace lunisol::events
