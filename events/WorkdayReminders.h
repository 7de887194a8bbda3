#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The optional built-in reminder of make-up working days (调休上班, a Saturday or Sunday that
// replaces a day of a holiday), told the evening before («明天（周日）国庆节调休上班», words that
// texts/ReminderTexts compose). The days come from the holiday data as installed; the reminders
// share the user's events' schedule and state.
namespace lunisol::events {

inline constexpr std::string_view kWorkdayUid = "lunisol-workday";
inline constexpr int32_t kWorkdayReminderMinute = 20 * 60; // 20:00 the day before

// One in-memory event per make-up working day in first..last, its reminder the evening before.
// Never written to a file.
std::vector<EventRecord> WorkdayReminderEvents(CalendarDay first, CalendarDay last);

bool IsWorkdayReminder(const EventRecord& event);

} // namespace lunisol::events
