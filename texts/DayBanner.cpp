#include "texts/DayBanner.h"

#include "texts/PanelTexts.h"
#include "calendar/DateServices.h"
#include "calendar/Festivals.h"
#include "calendar/Holidays.h"

#include <algorithm>

namespace lunisol {

namespace {

// A name as the line shows it: its first line, at most kBannerNameCharacters characters.
std::string Shortened(std::string_view name) {
    name = name.substr(0, std::min(name.find_first_of("\r\n"), name.size()));
    const std::string_view kept = Characters(name, 0, kBannerNameCharacters);
    return kept.size() < name.size() ? std::string(kept) + "…" : std::string(kept);
}

bool IsDayOffOfTheLists(const std::string& festival) {
    return std::find(std::begin(kDaysOffOfTheLists), std::end(kDaysOffOfTheLists), festival) !=
           std::end(kDaysOffOfTheLists);
}

// The name of the day off on `d`: the holiday data's, else a festival's that is a day off.
std::string DayOffOn(CalendarDay d) {
    if (const auto mark = HolidayOf(d.Start()); mark && mark->Kind == HolidayKind::Off)
        return std::string(mark->Name);
    for (const std::string& festival : FestivalNamesOf(d.Start()))
        if (IsDayOffOfTheLists(festival))
            return festival;
    return {};
}

std::string DaysText(int32_t days) { return "还有 " + IntegerText(days) + " 天"; }

} // namespace

std::string DayBanner(CalendarDay day, std::optional<ComingEvent> event) {
    std::string line;
    for (CalendarDay d = day + 1; d <= day + kBannerDays; ++d)
        if (const std::string name = DayOffOn(d); !name.empty()) {
            line = "距" + Shortened(name) + DaysText(d - day);
            break;
        }
    if (event && event->Day >= day && event->Day - day <= kBannerDays) {
        const std::string title = Shortened(event->Title);
        line += (line.empty() ? "" : " · ") +
                (event->Day == day ? title + "就在这天" : title + DaysText(event->Day - day));
    }
    return line.empty() ? kDefaultBanner : " " + line;
}

} // namespace lunisol
