#include "calendar/LunarSteps.h"

#include "calendar/DateCn.h"
#include "calendar/LunarYears.h"

#include <algorithm>
#include <cstdlib>

namespace lunisol {
namespace {

int32_t MonthLength(int32_t year, const LunarDate& month) {
    return month.IsLeap ? LeapMonthDays(year) : LunarMonthDays(year, month.Month);
}

// The months of a lunar year in order, counted from 0: the leap month right after the regular
// month that it follows.
int32_t MonthsIn(int32_t year) { return LeapMonthOf(year) == 0 ? 12 : 13; }

int32_t PlaceOf(const LunarDate& d) {
    const int32_t leap = LeapMonthOf(d.Year);
    return d.Month - 1 + ((d.IsLeap || (leap != 0 && d.Month > leap)) ? 1 : 0);
}

LunarDate MonthAt(int32_t year, int32_t place) {
    const int32_t leap = LeapMonthOf(year);
    if (leap == 0 || place < leap)
        return {year, place + 1, 0, false};
    if (place == leap)
        return {year, leap, 0, true};
    return {year, place, 0, false};
}

// Years whose months are known; whether a day of them converts, Reach asks.
bool YearKnown(int32_t year) { return year >= kFirstLunarWordYear && year <= kLastLunarWordYear; }

// The day asked for, or the nearest earlier day of the same month number.
std::optional<LunarStep> Reach(const LunarDate& wanted) {
    if (!YearKnown(wanted.Year) || wanted.Month < 1 || wanted.Month > 12 || wanted.Day < 1)
        return std::nullopt;
    LunarDate reached = wanted;
    if (reached.IsLeap && LeapMonthOf(reached.Year) != reached.Month)
        reached.IsLeap = false; // the regular month of that number comes before its leap month
    reached.Day = std::min(reached.Day, MonthLength(reached.Year, reached));
    if (!IsValidLunarDate(reached))
        return std::nullopt;
    const std::optional<CalendarDay> day = CalendarDay::Of(LunarToGregorian(reached));
    if (!day)
        return std::nullopt;
    return LunarStep{*day, wanted, reached};
}

} // namespace

std::optional<LunarStep> StepLunarMonths(const LunarDate& from, int32_t months) {
    if (!YearKnown(from.Year) || (from.IsLeap && LeapMonthOf(from.Year) != from.Month))
        return std::nullopt;
    int32_t year = from.Year;
    int32_t place = PlaceOf(from) + months;
    while (place < 0 && YearKnown(year - 1))
        place += MonthsIn(--year);
    while (place >= MonthsIn(year) && YearKnown(year + 1))
        place -= MonthsIn(year++);
    if (place < 0 || place >= MonthsIn(year))
        return std::nullopt;
    LunarDate wanted = MonthAt(year, place);
    wanted.Day = from.Day;
    return Reach(wanted);
}

std::optional<LunarStep> StepLunarYears(const LunarDate& from, int32_t years) {
    LunarDate wanted = from;
    wanted.Year += years;
    return Reach(wanted);
}

} // namespace lunisol
