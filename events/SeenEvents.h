#pragma once

#include "calendar/DateSerial.h"
#include "events/EventFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// When the program first saw each event as it is now. A reminder that came due before its
// event came (added or imported with the moment already past, moved there by an edit, synced
// in after another device told it) is no news to the user: it is noted, not told. The events
// of the folder's first reading count from the program's start, so what came due while it
// was not running is still told as missed.
namespace lunisol::events {

class TSeenEvents {
public:
    // Notes the events: one not seen before (or changed since) as come at `cameAfter`, the
    // last time the caller looked without it; on the first call, the folder's first reading,
    // every one as there before the start. Events no longer there are forgotten.
    void Note(const std::vector<EventRecord>& events, DateSerial cameAfter);
    // When the event as it is now was first seen; 0 (before any reminder) for one that was
    // there at the start or never noted.
    DateSerial Since(const EventRecord& event) const;

private:
    using Key = std::pair<std::string, uint64_t>; // UID (else path), content hash
    static Key KeyOf(const EventRecord& event);

    std::map<Key, DateSerial> FSince;
    bool FNoted = false;
};

} // namespace lunisol::events
