#include "events/DayIndex.h"

#include "calendar/DateServices.h"

#include <algorithm>

namespace lunisol::events {

namespace {

int MonthKey(CalendarDay day) {
    const CivilDate c = day.Date();
    return c.Year * 12 + c.Month - 1;
}

CalendarDay FirstOfMonth(int key) {
    return CalendarDay{DayNumberOfDate(key / 12, key % 12 + 1, 1)};
}

} // namespace

const TDayIndex::Month& TDayIndex::MonthOf(CalendarDay day) {
    const int key = MonthKey(day);
    auto [it, added] = FMonths.try_emplace(key);
    if (added) {
        const CalendarDay first = FirstOfMonth(key), last = FirstOfMonth(key + 1) - 1;
        for (std::size_t i = 0; i < FEvents->size(); ++i)
            for (const CalendarDay d : (*FEvents)[i].Occurrences(first, last))
                it->second.emplace_back(d, static_cast<uint32_t>(i));
        std::sort(it->second.begin(), it->second.end());
    }
    return it->second;
}

void TDayIndex::Prepare(CalendarDay first, CalendarDay last) {
    for (int key = MonthKey(first); key <= MonthKey(last); ++key)
        MonthOf(FirstOfMonth(key));
}

std::vector<CalendarDay> TDayIndex::Days(CalendarDay first, CalendarDay last) {
    std::vector<CalendarDay> days;
    for (int key = MonthKey(first); first <= last && key <= MonthKey(last); ++key)
        for (const auto& [day, _] : MonthOf(FirstOfMonth(key)))
            if (day >= first && day <= last && (days.empty() || days.back() != day))
                days.push_back(day);
    return days;
}

std::vector<const EventRecord*> TDayIndex::On(CalendarDay day) {
    std::vector<const EventRecord*> on;
    const Month& month = MonthOf(day);
    for (auto it =
             std::lower_bound(month.begin(), month.end(), std::pair<CalendarDay, uint32_t>(day, 0));
         it != month.end() && it->first == day; ++it)
        on.push_back(&(*FEvents)[it->second]);
    return on;
}

} // namespace lunisol::events
