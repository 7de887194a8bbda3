#include "texts/EventTexts.h"

#include "texts/PanelTexts.h"
#include "texts/TrayTexts.h"
#include "calendar/DateCn.h"
#include "calendar/DateServices.h"

#include <algorithm>

namespace lunisol {

namespace {

std::string Joined(const std::vector<const events::EventRecord*>& onDay, CalendarDay day,
                   std::string_view prefix, std::string_view between) {
    std::string text;
    for (const DayEventItem& item : DayEventItems(onDay, day)) {
        if (!text.empty())
            text += between;
        text += std::string(prefix) + events::WithClockTimes(item.Time, item.Event->Model.Title);
    }
    return text;
}

} // namespace

std::vector<DayEventItem> DayEventItems(const std::vector<const events::EventRecord*>& onDay,
                                        CalendarDay day) {
    std::vector<DayEventItem> items;
    for (const events::EventRecord* event : onDay) {
        if (!event->Timed) {
            items.push_back({event, std::nullopt});
            continue;
        }
        for (const events::DayOccurrence& o : event->Times(day, day))
            items.push_back({event, o.Time});
    }
    std::stable_sort(items.begin(), items.end(), [](const DayEventItem& a, const DayEventItem& b) {
        if (a.Time.has_value() != b.Time.has_value())
            return !a.Time.has_value();
        return a.Time && a.Time->Start < b.Time->Start;
    });
    return items;
}

std::string EventHintLine(const events::EventRecord& event, CalendarDay day,
                          const std::optional<events::ClockTimes>& time) {
    std::string date;
    if (const std::optional<LunarDate> lunar = LunarDateOf(day); event.Model.Date.Lunar && lunar) {
        date = "农历" + LunarDateTextOf(*lunar);
    } else {
        const CivilDate c = day.Date();
        date = "公历" + IntegerText(c.Month) + "月" + IntegerText(c.Day) + "日";
    }
    // An event whose later days Lunisol cannot show says so where the user looks for them.
    const std::string readOnly =
        event.FirstDayOnly ? "（只读：" + event.ReadOnlyWhy.Text + "）" : std::string();
    return "[提醒] " + events::WithClockTimes(time, event.Model.Title) + " (" + date + ")" +
           readOnly;
}

std::string EventsHint(const std::vector<const events::EventRecord*>& onDay, CalendarDay day) {
    std::string hint;
    for (const DayEventItem& item : DayEventItems(onDay, day)) {
        if (!hint.empty())
            hint += kHintBreak;
        hint += EventHintLine(*item.Event, day, item.Time);
    }
    return hint;
}

std::string SpokenEvents(const std::vector<const events::EventRecord*>& onDay, CalendarDay day) {
    return Joined(onDay, day, "提醒：", "，");
}

std::string TrayToolTipWithEvents(CalendarDay today,
                                  const std::vector<const events::EventRecord*>& onToday) {
    std::string tip = TrayToolTip(today);
    if (!onToday.empty())
        tip += "\n今天：" + Joined(onToday, today, "", "、");
    return tip;
}

} // namespace lunisol
