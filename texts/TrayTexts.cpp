#include "texts/TrayTexts.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"

namespace lunisol {

std::string TrayToolTip(CalendarDay day) {
    std::string tip = "Lunisol";
    const CivilDate date = day.Date();
    if (date.Year == 0)
        return tip;
    tip += " — " + IntegerText(date.Year) + "年" + IntegerText(date.Month) + "月" +
           IntegerText(date.Day) + "日";
    const std::optional<LunarDate> lunar = LunarDateOf(day);
    return lunar ? tip + " 农历" + LunarDateTextOf(*lunar) : tip;
}

} // namespace lunisol
