#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the window says about the events of a day, free of Qt: the hint's lines, the end of a
// cell's spoken name and the tray's line for today.
namespace lunisol {

// «[提醒] 妈妈生日 (农历八月十五)» for a lunar event, «[提醒] 结婚纪念日 (公历5月20日)» for
// a Gregorian one, «[提醒] 09:30–10:30 例会 (公历9月14日)» for a timed occurrence; the date
// is the occurrence's on `day`. An event shown on its first day only adds «（只读：…）»
// and why.
std::string EventHintLine(const events::EventRecord& event, CalendarDay day,
                          const std::optional<events::ClockTimes>& time = std::nullopt);

// A day's events in a calendar's order: the all-day ones as given, then each timed occurrence
// by its start.
struct DayEventItem {
    const events::EventRecord* Event = nullptr;
    std::optional<events::ClockTimes> Time;
};
std::vector<DayEventItem> DayEventItems(const std::vector<const events::EventRecord*>& onDay,
                                        CalendarDay day);

// The hint's lines for the events on `day`, one per occurrence, joined by the hint's breaks;
// empty without events.
std::string EventsHint(const std::vector<const events::EventRecord*>& onDay, CalendarDay day);

// «提醒：妈妈生日，提醒：09:30–10:30 例会»: what a day cell's spoken name ends with.
std::string SpokenEvents(const std::vector<const events::EventRecord*>& onDay, CalendarDay day);

// The tray's tooltip for today with today's events on a line of their own:
// «Lunisol — 2027年9月15日 农历八月十五\n今天：妈妈生日、09:30 例会».
std::string TrayToolTipWithEvents(CalendarDay today,
                                  const std::vector<const events::EventRecord*>& onToday);

} // namespace lunisol
