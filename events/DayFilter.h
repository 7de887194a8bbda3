#pragma once

#include "calendar/CalendarDay.h"

#include <cstdint>
#include <string_view>

// Whether an event file may have a day within first..last, told from its text without parsing
// it: a command that asks for one day need not parse the files of other days. A file's days
// come from its DTSTARTs, RDATEs and RRULEs alone; a file without an RRULE whose DTSTART and
// RDATE values all lie more than a week away from the range (more than any zone shifts a
// time) has none there. Anything this does not read plainly (a value that is not a date, a
// line folded) counts as "may": the file is parsed.
namespace lunisol::events {

bool MayFallWithin(std::string_view content, CalendarDay first, CalendarDay last);

} // namespace lunisol::events
