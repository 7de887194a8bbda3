// Any bytes as an .ics file to import: the reader refuses the file with one reason or gives
// events, each of which reads back as one event of its UID, within the limits; nothing it
// gives carries a UID it was told is known.
#include "FuzzCheck.h"
#include "events/EventFile.h"
#include "events/ImportCalendar.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol::events;
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::set<std::string> known{"known"};
    const ImportFile file = ReadImportFile(content, known);
    if (file.Error) {
        Check(file.Events.empty() && file.Refused.empty() && file.Skipped == 0);
        Check(!file.Error->Text.empty() && !file.Error->English.empty());
        return 0;
    }
    Check(file.Events.size() <= kMaxImportEvents);
    std::set<std::string> uids;
    for (const ImportedEvent& event : file.Events) {
        Check(!event.Uid.empty() && event.Uid != "known" && uids.insert(event.Uid).second);
        Check(event.Text.size() <= kMaxEventFileBytes);
        const EventFileContent again = ParseEventFile(event.Text);
        Check(again.Error.empty() && again.Events.size() == 1 &&
              again.Events.front().Uid == event.Uid);
    }
    for (const Problem& refused : file.Refused)
        Check(!refused.Text.empty() && !refused.English.empty());
    return 0;
}
