#include "events/SeenEvents.h"

namespace lunisol::events {

TSeenEvents::Key TSeenEvents::KeyOf(const EventRecord& event) {
    return {event.Uid.empty() ? event.Path : event.Uid, event.Hash};
}

void TSeenEvents::Note(const std::vector<EventRecord>& events, DateSerial cameAfter) {
    const DateSerial seen = FNoted ? cameAfter : 0;
    FNoted = true;
    std::map<Key, DateSerial> since;
    for (const EventRecord& event : events) {
        Key key = KeyOf(event);
        const auto known = FSince.find(key);
        since.emplace(std::move(key), known == FSince.end() ? seen : known->second);
    }
    FSince = std::move(since);
}

DateSerial TSeenEvents::Since(const EventRecord& event) const {
    const auto known = FSince.find(KeyOf(event));
    return known == FSince.end() ? 0 : known->second;
}

} // namespace lunisol::events
