#pragma once

#include "calendar/CalendarDay.h"

#include <optional>
#include <string>
#include <string_view>

namespace lunisol::events {

// YYYYMMDD, the basic form of a date that iCalendar's DATE values, the UIDs and the reminders'
// state file carry.
std::string CompactDate(CalendarDay day);
// The day of exactly eight digits YYYYMMDD; none for anything else or a day that does not exist.
std::optional<CalendarDay> DayOfCompact(std::string_view s);

} // namespace lunisol::events
