#pragma once

#include "calendar/DateCn.h" // LunarMonthInDate, which the hint and the command line share
#include "calendar/CalendarDay.h"

#include <string>

namespace lunisol {

// The tray icon's hint: the program's name and the given day in both calendars, as in
// "Lunisol — 2024年3月10日 农历二月初一" (a leap month reads "农历闰二月初一"). Outside the
// lunar tables only the Gregorian date follows the name; outside the date range the name
// stands alone.
std::string TrayToolTip(CalendarDay day);

} // namespace lunisol
