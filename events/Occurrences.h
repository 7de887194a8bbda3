#pragma once

#include "events/EventFolder.h"

#include <cstdint>
#include <vector>

namespace lunisol::events {

// One day of one event.
struct Occurrence {
    int32_t Day = 0; // days since 1899-12-30
    const EventRecord* Event = nullptr;
};

// Every occurrence within first..last (an all-day event of several days on its first day),
// sorted by day, then UID.
std::vector<Occurrence> OccurrencesIn(const FolderContent& content, int32_t first, int32_t last);

} // namespace lunisol::events
