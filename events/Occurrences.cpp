#include "events/Occurrences.h"

#include <algorithm>

namespace lunisol::events {

std::vector<Occurrence> OccurrencesIn(const FolderContent& content, CalendarDay first,
                                      CalendarDay last) {
    std::vector<Occurrence> list;
    for (const EventRecord& event : content.Events)
        for (const DayOccurrence& o : event.Times(first, last))
            list.push_back({o.Day, &event, o.Time});
    std::stable_sort(list.begin(), list.end(), [](const Occurrence& a, const Occurrence& b) {
        if (a.Day != b.Day)
            return a.Day < b.Day;
        if (a.Time.has_value() != b.Time.has_value())
            return !a.Time.has_value();
        if (a.Time && a.Time->Start != b.Time->Start)
            return a.Time->Start < b.Time->Start;
        return a.Event->Uid < b.Event->Uid;
    });
    return list;
}

} // namespace lunisol::events
