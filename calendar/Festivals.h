#pragma once

#include "calendar/DateSerial.h"

#include <string>
#include <vector>

namespace lunisol {

// The festival text of a date with its leading blank (" 元旦"), or an empty text.
// The time of day plays no part.
std::string GregorianFestivalOf(DateSerial d);
// Lunar festivals are never found in a leap month or outside 1901..2100. The eve of the
// lunar new year gives " 除夕", after the day's own festival when it has one.
std::string LunarFestivalOf(DateSerial d);

// The festivals of a day one by one, Gregorian first, without the leading blanks, the commas
// and the trailing marks of the lists ("春节", "弥勒佛圣诞"); for speech, a status bar or JSON.
std::vector<std::string> FestivalNamesOf(DateSerial d);

} // namespace lunisol
