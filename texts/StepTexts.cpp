#include "texts/StepTexts.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"

namespace lunisol {
namespace {

std::string MonthDayName(const LunarDate& d) {
    std::string text;
    if (d.IsLeap)
        text += LeapText;
    text += LunarMonthNames[d.Month - 1];
    text += MonthText;
    // A day that no month has (a 30th kept from an earlier step) is named as a number.
    text += d.Day >= 1 && d.Day <= 30 ? std::string(LunarDayNames[d.Day - 1])
                                      : IntegerText(d.Day) + "日";
    return text;
}

} // namespace

std::string LunarStepNote(const LunarStep& step) {
    if (!step.Substituted() || step.Wanted.Month < 1 || step.Wanted.Month > 12 ||
        step.Reached.Month < 1 || step.Reached.Month > 12)
        return {};
    return "农历" + IntegerText(step.Wanted.Year) + "年没有" + MonthDayName(step.Wanted) + "，取" +
           MonthDayName(step.Reached);
}

} // namespace lunisol
