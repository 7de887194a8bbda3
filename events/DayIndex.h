#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFile.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Which events fall on which days, month by month: the grid's marks, a day's hint, its spoken
// name and the tray's tooltip look a day up here instead of expanding every event again. A
// month is expanded the first time it is asked for (or ahead, with Prepare), once.
namespace lunisol::events {

class TDayIndex {
public:
    // The events stay where they are, unchanged, as long as the index is used.
    explicit TDayIndex(const std::vector<EventRecord>* events) : FEvents(events) {}

    // Expands the months of first..last now.
    void Prepare(CalendarDay first, CalendarDay last);
    // The days of first..last on which some event falls, sorted, each once.
    std::vector<CalendarDay> Days(CalendarDay first, CalendarDay last);
    // The events that fall on `day`, in the order of the list.
    std::vector<const EventRecord*> On(CalendarDay day);

private:
    // (day, index in the list), sorted.
    using Month = std::vector<std::pair<CalendarDay, uint32_t>>;
    const Month& MonthOf(CalendarDay day);

    const std::vector<EventRecord>* FEvents;
    std::map<int, Month> FMonths; // by year * 12 + month - 1
};

} // namespace lunisol::events
