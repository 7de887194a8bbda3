#pragma once

#include "calendar/DateSerial.h"

#include <cstdint>

// Days that nobody can know yet. After 2050 the moments of terms and new moons rest on ΔT
// extrapolated decades ahead, uncertain by a minute or more: a moment that close to midnight
// may fall on the day before or after the one the tables give.
namespace lunisol {

inline constexpr int32_t kFirstPredictedYear = 2051;
inline constexpr int64_t kTermMarginMs = 2 * 60 * 1000;

// Term k (0..23) of a year from kFirstPredictedYear on whose moment lies within two minutes
// of midnight.
bool TermDayMayBeOff(int32_t year, int32_t k);

// The first day of a lunar month from kFirstPredictedYear on whose new moon lies within five
// minutes of midnight (29 September 2057, 4 September 2089 and 7 August 2097).
bool MonthStartMayBeOff(DateSerial day);

} // namespace lunisol
