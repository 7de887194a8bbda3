#pragma once

#include "calendar/CalendarDay.h"
#include "events/ChineseRule.h"
#include "events/ClockTimes.h"
#include "events/Event.h"
#include "events/IcalZones.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One event file of the folder (iCalendar, RFC 5545), read and written with libical.
//
// A lunar repetition is written as dates every client reads: DTSTART;VALUE=DATE on the first
// occurrence and one RDATE;VALUE=DATE for each later one up to 2100-12-31, with the rule
// beside them in a property of our own, X-LUNISOL-RRULE (RFC 7529 syntax, FormatChineseRule).
// A Gregorian yearly event is a plain RRULE:FREQ=YEARLY. A reminder is a VALARM with a
// TRIGGER relative to the start and ACTION:DISPLAY. An edit changes the parsed component, so
// what Lunisol does not know (X- properties, ATTENDEE, more VALARMs, EXDATE) stays as it was.
namespace lunisol::events {

inline constexpr std::size_t kMaxEventFileBytes = 4 * 1024 * 1024;

// The names of our own properties.
inline constexpr std::string_view kRuleProperty = "X-LUNISOL-RRULE";
inline constexpr std::string_view kCalendarProperty = "X-LUNISOL-CALENDAR"; // CHINESE: a lunar date
inline constexpr std::string_view kYearsProperty = "X-LUNISOL-YEARS";       // BIRTHDAY, ANNIVERSARY

struct GregorianRule; // a standard RRULE for libical's iterator (EventFile.cpp)

// Bounds on what another client's file may make the reader and the reminders do.
inline constexpr std::size_t kMaxOverrides = 1000; // VEVENTs with RECURRENCE-ID in a file
inline constexpr std::size_t kMaxAlarms = 8;       // VALARMs of an event that remind
inline constexpr int32_t kMaxAlarmRepeats = 10;    // REPEAT of one of them

// A local moment with its end, in minutes since the local midnight that begins 1899-12-30.
struct LocalSpan {
    int64_t Start = 0;
    int64_t End = -1;   // -1: none given
    bool Timed = false; // false: an all-day date (Start is its midnight)
};

// One occurrence: its local day and, for a timed event, its local clock times.
struct DayOccurrence {
    CalendarDay Day;
    std::optional<ClockTimes> Time;
};

// An alarm of a timed event (VALARM with ACTION DISPLAY or AUDIO): a moment, or an offset
// from each occurrence's start or end, told Repeat more times, Every seconds apart.
struct EventAlarm {
    std::optional<std::time_t> At; // TRIGGER;VALUE=DATE-TIME
    int32_t Offset = 0;            // seconds, negative before
    bool FromEnd = false;          // TRIGGER;RELATED=END
    int32_t Repeat = 0;
    int32_t Every = 0;
};

// An event as a file holds it: the editor's model and what gives its dates.
struct EventRecord {
    std::string Path; // the file it was read from
    std::string Uid;
    Event Model;               // for a read-only event as near as it goes (title, note, date)
    bool ReadOnly = false;     // Lunisol shows it but cannot write it back without loss
    Problem ReadOnlyWhy;       // why: the window shows the Chinese, standard error the English
    bool FirstDayOnly = false; // a repetition Lunisol cannot expand: its first day alone shown
    bool Timed = false;        // a DATE-TIME start: shown on the local date of its start
    uint64_t Hash = 0;         // of the file's content as read (ContentHash)

    CalendarDay Start;                // the local day of DTSTART
    std::vector<CalendarDay> Rdates;  // sorted, each once
    std::vector<CalendarDay> Exdates; // sorted, each once
    std::optional<ChineseRule> Rule;  // an RRULE with RSCALE=CHINESE: Lunisol's tables
    std::shared_ptr<const GregorianRule> Gregorian; // any other RRULE: libical's iterator
    // Our own form, where the RDATE list is no longer what X-LUNISOL-RRULE gives (another
    // client moved a date): the file's dates are shown, and written anew only on an edit.
    bool DatesDifferFromRule = false;

    // A timed event's local times: DTSTART with DTEND (or DURATION), the length that each
    // occurrence of its rule takes, its RDATEs; an all-day event has First.Timed false.
    LocalSpan First;
    int64_t LengthSeconds = -1;
    std::vector<LocalSpan> TimedRdates; // sorted by start
    // Other VEVENTs of the file with this UID and a RECURRENCE-ID: the occurrences they name
    // are taken out (sorted local starts) and, unless cancelled, their new ones put in.
    std::vector<int64_t> Replaced;
    std::vector<LocalSpan> Moved;   // sorted by start
    std::vector<EventAlarm> Alarms; // a timed event's alarms, at most kMaxAlarms

    // The days of the event in first..last, sorted, each once, at most `cap`: DTSTART, the
    // rule's dates and the RDATEs, without the EXDATEs.
    std::vector<CalendarDay> Occurrences(CalendarDay first, CalendarDay last,
                                         std::size_t cap = kMaxOccurrences) const;
    // The occurrences in first..last with their local times, sorted by start, at most `cap`;
    // a timed event may have several on one day.
    std::vector<DayOccurrence> Times(CalendarDay first, CalendarDay last,
                                     std::size_t cap = kMaxOccurrences) const;
    // The first day on or after `from`, if any before 2101.
    std::optional<CalendarDay> NextOccurrence(CalendarDay from) const;
};

struct EventFileContent {
    // One per VEVENT with a date, without RECURRENCE-ID (those change their event), unless
    // the file has no event of that UID: then the occurrence is an event of its own.
    std::vector<EventRecord> Events;
    std::string Error; // set when the file gives no event: why, in English
};

// Reads a file's content: not UTF-8, larger than kMaxEventFileBytes, not iCalendar, or
// without a VEVENT that has a DTSTART gives Error and no events. Path and hash are filled in.
// The zones it makes come out of `zones`, where given (the files read together).
EventFileContent ParseEventFile(std::string_view content, const std::string& path = {},
                                ZoneBudget* zones = nullptr);

// The content of a new file for a valid event (Validate) with the given UID, stamped `now`.
std::string NewEventFileText(const Event& event, const std::string& uid, std::time_t now);

// The content after an edit of the file's first event: its own properties are rewritten from
// `event`, everything else is kept. Nothing (and why) when the content gives no event or its
// event is read-only.
std::optional<std::string> EditedEventFileText(std::string_view content, const Event& event,
                                               std::time_t now, std::string* why = nullptr);

// Another client's file whose event has an all-day start and an RRULE with RSCALE=CHINESE
// that Lunisol expands exactly, in our own form, which every server and client takes: the
// RRULE out, an RDATE;VALUE=DATE for each of its dates after DTSTART up to 2100-12-31 or the
// rule's own end, and the rule in X-LUNISOL-RRULE as `ruleText` gives it (the other client's
// words; libical's where empty); everything else as it was. Nothing (and why, in English) for
// any other file, or where the result would not give the same days.
std::optional<std::string> LunarRuleAsDates(std::string_view content, std::string_view ruleText,
                                            std::string* why = nullptr);

// All the days a valid event falls on, from its date to 2100-12-31 (what the file's DTSTART
// and RDATE list say).
std::vector<CalendarDay> AllDaysOfEvent(const Event& event);

} // namespace lunisol::events
