#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/AtomicFile.h"
#include "events/EventFolder.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// One iCalendar file for the calendars that import a file rather than sync a folder (Google
// Calendar, Outlook): every day its own all-day VEVENT, no RDATE lists, no rules to expand.
// The window's «导出到其他日历…» and `lunisol-cal export` write what this gives.
namespace lunisol::ics {

// What goes in.
struct ExportKinds {
    bool Events = false;
    bool Terms = false;
    bool Festivals = false;
    bool Holidays = false;
};

inline constexpr std::string_view kExportProductId = "-//Lunisol//lunisol-cal export//ZH";

// Both days included.
struct ExportRange {
    CalendarDay First;
    CalendarDay Last;
};

// From 1 January of today's year to 31 December ten years on (9999 at the latest).
ExportRange DefaultExportRange(CalendarDay today);

// The file, written by libical, for the days first..last, stamped
// `now`. UIDs are stable so that a second import updates instead of duplicating:
// "<event UID>-YYYYMMDD" for an occurrence (title unchanged, the lunar date and the note in
// DESCRIPTION, the event's VALARMs with a relative TRIGGER kept), "lunisol-term-YYYYMMDD",
// "lunisol-festival-YYYYMMDD" and "lunisol-holiday-YYYYMMDD" for the rest, which are
// TRANSP:TRANSPARENT with CATEGORIES that say what they are.
std::string ExportCalendar(const events::FolderContent& content, CalendarDay first,
                           CalendarDay last, ExportKinds kinds, std::time_t now);
// The same file, given to `sink` piece by piece as it is made: what is held in memory stays
// that of one event however long the file grows.
void WriteExportCalendar(const events::FolderContent& content, CalendarDay first, CalendarDay last,
                         ExportKinds kinds, std::time_t now, const TextSink& sink);

} // namespace lunisol::ics
