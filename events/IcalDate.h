#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"

#include <libical/ical.h>

#include <cstdint>

namespace lunisol::events {

// The all-day iCalendar date (VALUE=DATE) of a day.
inline icaltimetype IcalDate(CalendarDay day) {
    const CivilDate c = day.Date();
    icaltimetype t = icaltime_null_date();
    t.year = c.Year;
    t.month = c.Month;
    t.day = c.Day;
    t.is_date = 1;
    return t;
}

} // namespace lunisol::events
