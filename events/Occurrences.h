#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFolder.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lunisol::events {

// One occurrence of one event.
struct Occurrence {
    CalendarDay Day;
    const EventRecord* Event = nullptr;
    std::optional<ClockTimes> Time; // a timed event's local times
};

// Every occurrence within first..last (an all-day event of several days on its first day),
// sorted by day; on a day the all-day ones by UID, then the timed ones by their start.
std::vector<Occurrence> OccurrencesIn(const FolderContent& content, CalendarDay first,
                                      CalendarDay last);

} // namespace lunisol::events
