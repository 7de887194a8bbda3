#include "app/events/EventTexts.h"

#include "app/texts/PanelTexts.h"
#include "app/texts/TrayTexts.h"
#include "calendar/DateCn.h"
#include "calendar/DateServices.h"

namespace lunisol {

namespace {

std::string Joined(const std::vector<const events::EventRecord*>& onDay, std::string_view prefix,
                   std::string_view between) {
    std::string text;
    for (const events::EventRecord* event : onDay) {
        if (!text.empty())
            text += between;
        text += std::string(prefix) + event->Model.Title;
    }
    return text;
}

} // namespace

std::string EventHintLine(const events::EventRecord& event, int32_t day) {
    std::string date;
    if (const std::string lunar = LunarDateTextOfDate(day); event.Model.Date.Lunar && !lunar.empty()) {
        date = "农历" + lunar;
    } else {
        const CivilDate c = SplitDate(day);
        date = "公历" + IntegerText(c.Month) + "月" + IntegerText(c.Day) + "日";
    }
    return "[提醒] " + event.Model.Title + " (" + date + ")";
}

std::string EventsHint(const std::vector<const events::EventRecord*>& onDay, int32_t day) {
    std::string hint;
    for (const events::EventRecord* event : onDay) {
        if (!hint.empty())
            hint += kHintBreak;
        hint += EventHintLine(*event, day);
    }
    return hint;
}

std::string SpokenEvents(const std::vector<const events::EventRecord*>& onDay) {
    return Joined(onDay, "提醒：", "，");
}

std::string TrayToolTipWithEvents(int32_t today,
                                  const std::vector<const events::EventRecord*>& onToday) {
    std::string tip = TrayToolTip(today);
    if (!onToday.empty())
        tip += "\n今天：" + Joined(onToday, "", "、");
    return tip;
}

} // namespace lunisol
