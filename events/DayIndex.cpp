#include "events/DayIndex.h"

#include "calendar/DateServices.h"

#include <algorithm>

namespace lunisol::events {

namespace {

int MonthKey(int32_t day) {
    const CivilDate c = SplitDate(day);
    return c.Year * 12 + c.Month - 1;
}

int32_t FirstOfMonth(int key) { return static_cast<int32_t>(MakeDate(key / 12, key % 12 + 1, 1)); }

} // namespace

const TDayIndex::Month& TDayIndex::MonthOf(int32_t day) {
    const int key = MonthKey(day);
    auto [it, added] = FMonths.try_emplace(key);
    if (added) {
        const int32_t first = FirstOfMonth(key), last = FirstOfMonth(key + 1) - 1;
        for (std::size_t i = 0; i < FEvents->size(); ++i)
            for (const int32_t d : (*FEvents)[i].Occurrences(first, last))
                it->second.emplace_back(d, static_cast<uint32_t>(i));
        std::sort(it->second.begin(), it->second.end());
    }
    return it->second;
}

void TDayIndex::Prepare(int32_t first, int32_t last) {
    for (int key = MonthKey(first); key <= MonthKey(last); ++key)
        MonthOf(FirstOfMonth(key));
}

std::vector<int32_t> TDayIndex::Days(int32_t first, int32_t last) {
    std::vector<int32_t> days;
    for (int key = MonthKey(first); first <= last && key <= MonthKey(last); ++key)
        for (const auto& [day, _] : MonthOf(FirstOfMonth(key)))
            if (day >= first && day <= last && (days.empty() || days.back() != day))
                days.push_back(day);
    return days;
}

std::vector<const EventRecord*> TDayIndex::On(int32_t day) {
    std::vector<const EventRecord*> on;
    const Month& month = MonthOf(day);
    for (auto it =
             std::lower_bound(month.begin(), month.end(), std::pair<int32_t, uint32_t>(day, 0));
         it != month.end() && it->first == day; ++it)
        on.push_back(&(*FEvents)[it->second]);
    return on;
}

} // namespace lunisol::events
