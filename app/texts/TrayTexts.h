#pragma once

#include "calendar/DateSerial.h"

#include <string>

namespace lunisol {

// The tray icon's hint: the program's name and the given day in both calendars, as in
// "Lunisol — 2024年3月10日 农历二月初一" (a leap month reads "农历闰二月初一"). Outside the
// lunar tables only the Gregorian date follows the name; outside the date range the name
// stands alone.
std::string TrayToolTip(DateSerial day);

// The lunar month of a day as a date names it: "冬月", "闰二月"; empty outside the tables.
std::string LunarMonthInDate(DateSerial day);

} // namespace lunisol
