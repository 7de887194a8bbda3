#pragma once

#include "calendar/DateSerial.h"

#include <string>

namespace lunisol {

// The festival text of a date with its leading blank (" 元旦"), or an empty text.
// The time of day plays no part.
std::string GregorianFestivalOf(DateSerial d);
// Lunar festivals are never found in a leap month or outside 1901..2100. The eve of the
// lunar new year gives " 除夕", after the day's own festival when it has one.
std::string LunarFestivalOf(DateSerial d);

} // namespace lunisol
