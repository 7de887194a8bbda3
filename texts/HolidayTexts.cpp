#include "texts/HolidayTexts.h"

#include "texts/PanelTexts.h"
#include "calendar/DateServices.h"
#include "calendar/Holidays.h"

namespace lunisol {

std::string HolidayHintLine(DateSerial d) {
    if (const auto mark = HolidayOf(d)) {
        const bool off = mark->Kind == HolidayKind::Off;
        return (off ? "[假日] " : "[调休] ") + std::string(mark->Name) + (off ? " 放假" : " 上班");
    }
    if (const std::string unknown = HolidaysUnknownLine(d); !unknown.empty())
        return "[假日] " + unknown + "(数据至 " + IntegerText(LastHolidayDataYear()) + " 年)";
    return {};
}

std::string HolidaysUnknownLine(DateSerial d) {
    const int32_t last = LastHolidayDataYear();
    const int32_t year = SplitDate(d).Year;
    if (last > 0 && year > last)
        return IntegerText(year) + " 年节假日安排尚未公布";
    return {};
}

std::string HolidayCaption(DateSerial d) {
    const auto mark = HolidayOf(d);
    if (!mark)
        return HolidaysUnknownLine(d);
    return std::string(mark->Name) + (mark->Kind == HolidayKind::Off ? "(休)" : "(班)");
}

void AddHoliday(DateSerial d, std::string& hint, std::string& caption) {
    if (const std::string line = HolidayHintLine(d); !line.empty())
        hint += std::string(kHintBreak) + line;
    if (const std::string words = HolidayCaption(d); !words.empty())
        caption = caption.empty() || caption == kDefaultBanner ? words : caption + " " + words;
}

} // namespace lunisol
