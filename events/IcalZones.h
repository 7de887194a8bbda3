#pragma once

#include "events/Problem.h"
#include <libical/ical.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The time zones that an event file's times name, resolved while its calendar is there and
// owned apart from it: libical keeps each VTIMEZONE's zone inside the calendar, so a time
// that kept a pointer to one would outlive it. Each VTIMEZONE is checked before libical
// expands it, since that expansion has no bound of its own (an observance repeating every
// second expands until the process runs out of memory).
namespace lunisol::events {

// A zone that lives as long as anything holds it: a copy of a calendar's VTIMEZONE, or one of
// the system's (libical keeps those for the whole process).
using IcalZone = std::shared_ptr<icaltimezone>;

// A date or moment with the zone it is in: Time.zone is Zone.get(), the UTC zone or null
// (a date, or a floating time).
struct ZonedTime {
    icaltimetype Time = icaltime_null_time();
    IcalZone Zone;
};

// The years in which times are converted between zones; outside them a time keeps its own
// date (no day of the lunar tables is that far off, and libical expands a zone up to the year
// asked).
inline constexpr int kFirstZonedYear = 1800;
inline constexpr int kLastZonedYear = 2200;

// SECONDLY, MINUTELY and HOURLY: libical's iterator steps through every second, minute or hour
// between two dates of such a rule, so no reader here expands one.
inline bool RepeatsWithinADay(icalrecurrencetype_frequency freq) {
    return freq == ICAL_SECONDLY_RECURRENCE || freq == ICAL_MINUTELY_RECURRENCE ||
           freq == ICAL_HOURLY_RECURRENCE;
}

// The system's zone of an IANA name ("Asia/Shanghai", also behind the prefixes that
// Evolution and older Mozilla clients put before it); null for anything else. Only names made
// of letters, digits, '_', '+', '-' and '/' reach libical, which looks them up as files of
// the system's zone folder.
IcalZone SystemZone(std::string_view tzid);

// Why a VTIMEZONE would cost more than a zone should, or nothing when it is usable: an
// observance repeating more often than daily, or more than one BYHOUR, BYMINUTE or BYSECOND,
// is refused; `cost` gets an estimate of the expansion's work.
std::optional<Problem> ZoneProblem(icalcomponent* vtimezone, long* cost = nullptr);

// What the zones that one file's calendar makes may cost (a third of a second of libical's
// work, in the slowest case; a zone as clients write them costs a hundredth of that), and those
// of all the files read together (a folder, an import).
inline constexpr long kFileZoneBudget = 50000;
inline constexpr long kFilesZoneBudget = 750000;

// The cost left for the zones of the files read together.
struct ZoneBudget {
    long Left = kFilesZoneBudget;
};

// The zones of one calendar. A TZID that names one of the system's zones is that zone; any
// other names the calendar's VTIMEZONE where that is usable; every zone is made once (a
// VTIMEZONE that another file carries too is shared with it), and the zones a calendar makes
// cost at most kFileZoneBudget and what is left of the shared budget, if any.
class CalendarZones {
public:
    explicit CalendarZones(icalcomponent* root, ZoneBudget* shared = nullptr)
        : FRoot(root), FShared(shared) {}

    IcalZone Find(std::string_view tzid);
    // The value of a date or date-time property (DTSTART, DTEND, RDATE, EXDATE,
    // RECURRENCE-ID) in the zone its TZID names; a TZID that names no zone leaves it floating.
    ZonedTime TimeOf(icalproperty* property);
    // The first property of that kind of the component, as TimeOf; a null time where there
    // is none.
    ZonedTime TimeOf(icalcomponent* component, icalproperty_kind kind);
    // Why TZIDs were not taken from the calendar (the first), or empty.
    const events::Problem& Problem() const { return FProblem; }

private:
    icalcomponent* FRoot;
    ZoneBudget* FShared;
    std::map<std::string, IcalZone, std::less<>> FZones;
    long FSpent = 0;
    events::Problem FProblem;
};

} // namespace lunisol::events
