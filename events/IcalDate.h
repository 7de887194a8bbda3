#pragma once

#include "calendar/DateSerial.h"

#include <libical/ical.h>

#include <cstdint>

namespace lunisol::events {

// The all-day iCalendar date (VALUE=DATE) of a day counted from 1899-12-30.
inline icaltimetype IcalDate(int32_t day) {
    const CivilDate c = SplitDate(day);
    icaltimetype t = icaltime_null_date();
    t.year = c.Year;
    t.month = c.Month;
    t.day = c.Day;
    t.is_date = 1;
    return t;
}

} // namespace lunisol::events
