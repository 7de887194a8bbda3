#pragma once

#include "events/Event.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// «导入…» and lunisol-cal import: the events of an .ics file from elsewhere (birthdays
// exported from another calendar) copied into the events folder, one file each, as the other
// client wrote them; only a lunar RRULE (RSCALE=CHINESE, which CalDAV servers refuse) is
// written once as our own form's dates (LunarRuleAsDates), its words kept in X-LUNISOL-RRULE.
// The file is untrusted: a size limit, UTF-8, libical's parser; no path from its content.
namespace lunisol::events {

inline constexpr std::size_t kMaxImportBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxImportEvents = 10000;

// One event of the file as a file of the folder holds it: a VCALENDAR with the VEVENT, its
// overrides (RECURRENCE-ID) and the VTIMEZONEs they name, their properties as they were.
struct ImportedEvent {
    std::string Uid; // the file's, or one made from the event's content where it had none
    std::string Text;
};

struct ImportFile {
    std::vector<ImportedEvent> Events;
    int Skipped = 0;              // events whose UID is already in the folder (or came before)
    std::vector<Problem> Refused; // one per event left out: which, and why
    std::optional<Problem> Error; // the whole file refused
};

// The events of an .ics file's content that are not in `known` (the folder's UIDs). An event
// needs a DTSTART that Lunisol reads; one with lines libical could not read, or that would not
// read back whole, is refused.
ImportFile ReadImportFile(std::string_view content, const std::set<std::string>& known);

struct ImportResult {
    int Imported = 0;
    int Skipped = 0;
    std::vector<Problem> Refused;
    std::optional<Problem> Error;
    std::vector<std::string> Written; // the new files
};

// Copies the events of the file at `path` into the folder (made where missing), each in a new
// file named by its UID and written create-only: nothing in the folder is ever replaced, and
// importing the same file again adds nothing (an event without UID gets one made from its
// content, the same each time). Without a folder (no absolute HOME) the file is refused.
ImportResult ImportCalendarFile(const std::string& folder, const std::string& path);
ImportResult ImportCalendar(const std::string& folder, std::string_view content);

// «导入了 3 个提醒，跳过 1 个已有的。», and a line for each event left out.
std::string ImportSummary(const ImportResult& result);

} // namespace lunisol::events
