#include "events/WorkdayReminders.h"

#include "calendar/Holidays.h"

namespace lunisol::events {

std::vector<EventRecord> WorkdayReminderEvents(CalendarDay first, CalendarDay last) {
    std::vector<EventRecord> out;
    for (CalendarDay day = first; day <= last; ++day) {
        const auto mark = HolidayOf(day.Start());
        if (!mark || mark->Kind != HolidayKind::Work)
            continue;
        EventRecord& e = out.emplace_back();
        e.Uid = kWorkdayUid;
        e.ReadOnly = true;
        e.ReadOnlyWhy = Say("a built-in reminder");
        e.Start = day;
        e.Model.Title = "调休上班";
        e.Model.Date = {false, 0, 0, 0, false};
        e.Model.Remind = {true, 1, kWorkdayReminderMinute};
    }
    return out;
}

bool IsWorkdayReminder(const EventRecord& event) {
    return event.Uid == kWorkdayUid && event.Path.empty();
}

} // namespace lunisol::events
