#include "events/WorkdayReminders.h"

#include "calendar/Holidays.h"
#include "events/ReminderTexts.h"

#include <array>

namespace lunisol::events {

namespace {

// WeekdayOf: 1 = Sunday .. 7 = Saturday.
constexpr std::array<std::string_view, 7> kWeekdays{"周日", "周一", "周二", "周三",
                                                     "周四", "周五", "周六"};

} // namespace

std::vector<EventRecord> WorkdayReminderEvents(int32_t first, int32_t last) {
    std::vector<EventRecord> out;
    for (int32_t day = first; day <= last; ++day) {
        const auto mark = HolidayOf(day);
        if (!mark || mark->Kind != HolidayKind::Work)
            continue;
        EventRecord& e = out.emplace_back();
        e.Uid = kWorkdayUid;
        e.ReadOnly = true;
        e.ReadOnlyWhy = {"内置的提醒", "a built-in reminder"};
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

std::string WorkdayReminderSummary(int32_t day, int32_t today) {
    const int weekday = WeekdayOf(day);
    std::string text = DistanceText(day, today);
    if (weekday >= 1 && weekday <= 7)
        text += "（" + std::string(kWeekdays[static_cast<std::size_t>(weekday - 1)]) + "）";
    return text + "调休上班";
}

} // namespace lunisol::events
