#include "events/Occurrences.h"

#include <algorithm>

namespace lunisol::events {

std::vector<Occurrence> OccurrencesIn(const FolderContent& content, int32_t first, int32_t last) {
    std::vector<Occurrence> list;
    for (const EventRecord& event : content.Events)
        for (const int32_t day : event.Occurrences(first, last))
            list.push_back({day, &event});
    std::stable_sort(list.begin(), list.end(), [](const Occurrence& a, const Occurrence& b) {
        return a.Day != b.Day ? a.Day < b.Day : a.Event->Uid < b.Event->Uid;
    });
    return list;
}

} // namespace lunisol::events
