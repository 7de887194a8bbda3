#pragma once

#include "calendar/ConvertError.h"
#include "calendar/DateSerial.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lunisol {

// The date at 00:00; raises EConvertError "Invalid argument to date encode" for a year
// outside 1..9999, a month outside 1..12 or a day beyond the month's length.
DateSerial MakeDate(int year, int month, int day);

// The local date and time come from one replaceable clock, so that tests can fix the moment.
using ClockSource = std::function<DateSerial()>;
void SetClock(ClockSource clock); // an empty source restores the system clock
DateSerial SystemLocalNow();      // the local clock, to the millisecond

DateSerial CurrentDateTime();
DateSerial Today();

// "mmdd": two-digit month then two-digit day ("0000" outside the date range).
std::string MonthDayText(DateSerial d);

// The regional short date, then one blank and the regional long time unless hour, minute
// and second are all 0. Empty outside the date range.
std::string DateTimeText(DateSerial d);

// Regional short weekday name, 1 = Sunday .. 7 = Saturday; empty for any other number.
std::string ShortWeekdayNames(int weekday);

std::string IntegerText(int64_t value);

// An optionally signed decimal whole number within 32 bits; anything else raises
// EConvertError "'<text>' is not a valid integer value".
int32_t ParseInteger(std::string_view text);

} // namespace lunisol
