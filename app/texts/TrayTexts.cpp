#include "app/texts/TrayTexts.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"

namespace lunisol {

std::string TrayToolTip(DateSerial day) {
    std::string tip = "Lunisol";
    const CivilDate date = SplitDate(day);
    if (date.Year == 0)
        return tip;
    tip += " — " + IntegerText(date.Year) + "年" + IntegerText(date.Month) + "月" +
           IntegerText(date.Day) + "日";
    const std::string month = LunarMonthInDate(day);
    const std::string lunarDay = LunarDayNameOfDate(day);
    if (month.empty() || lunarDay.empty())
        return tip;
    return tip + " 农历" + month + lunarDay;
}

std::string LunarMonthInDate(DateSerial day) {
    std::string month = LunarMonthNameOfDate(day);
    // A leap month's name is short ("闰二"); in a date it reads as a month.
    if (!month.empty() && !month.ends_with(MonthText))
        month += MonthText;
    return month;
}

} // namespace lunisol
