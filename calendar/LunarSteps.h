#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/LunarDate.h"

#include <cstdint>
#include <optional>

namespace lunisol {

// One step through the lunar calendar: to the next or previous lunar month (the leap month is
// a month of its own: 六月, 闰六月, 七月), or to the same month and day of the next or previous
// lunar year. Where the target has no such day (a 30th in a month of 29 days, a leap month
// that the year lacks) the step takes the nearest earlier day of the same month number.
struct LunarStep {
    CalendarDay Day;   // the day reached
    LunarDate Wanted;  // the lunar date asked for
    LunarDate Reached; // the lunar date taken; differs from Wanted only when it had no day
    bool Substituted() const { return !(Wanted == Reached); }
};

// From `from` by `months` lunar months (+1 or -1 in practice, any count works). The day of
// `from` may exceed its month (a day kept from an earlier step); its month must exist. Empty
// where the target lies outside the lunar tables.
std::optional<LunarStep> StepLunarMonths(const LunarDate& from, int32_t months);
// From `from` to the same lunar month and day `years` lunar years away. `from` may be a date
// that an earlier step wanted and did not find.
std::optional<LunarStep> StepLunarYears(const LunarDate& from, int32_t years);

} // namespace lunisol
