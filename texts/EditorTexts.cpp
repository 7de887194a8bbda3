#include "texts/EditorTexts.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/Translate.h"
#include "events/EventFile.h"
#include "texts/ReminderTexts.h"

#include <algorithm>

namespace lunisol {

using namespace events;

namespace {

std::string MonthName(int32_t month, bool leap) {
    return LunarMonthInDateOf(LunarDate{.Month = month, .Day = 1, .IsLeap = leap});
}

} // namespace

std::vector<SkipChoice> SkipChoices(const Event& e) {
    if (e.Repetition != Repeat::YearlyLunar && e.Repetition != Repeat::MonthlyLunar)
        return {};
    // The rule takes the lunar date of the day, also of one given in Gregorian terms; a day 30
    // that its month lacks is the one date that exists only by these choices.
    int32_t signedMonth = 0;
    int32_t lunarDay = 0;
    if (const std::optional<CalendarDay> day = DayOfEventDate(e.Date)) {
        if (const std::optional<LunarDate> lunar = LunarDateOf(*day)) {
            signedMonth = SignedMonth(*lunar);
            lunarDay = lunar->Day;
        }
    } else if (IsMissingThirtieth(e.Date)) {
        signedMonth = e.Date.Leap ? -e.Date.Month : e.Date.Month;
        lunarDay = 30;
    }
    if (signedMonth == 0)
        return {};
    if (e.Repetition == Repeat::YearlyLunar && signedMonth < 0) {
        const int32_t month = -signedMonth;
        const std::string without = "没有" + MonthName(month, true) + "的年份";
        return {{without + "在" + MonthName(month, false) + "过", Skip::Backward, false},
                {without + "在" + MonthName(month % 12 + 1, false) + "过", Skip::Forward, false},
                {without + "不过", Skip::Omit, false},
                {"闰月和本月都过", Skip::Omit, true}};
    }
    const bool monthly = e.Repetition == Repeat::MonthlyLunar;
    const bool thirtieth =
        monthly && !e.MonthDays.empty()
            ? std::find(e.MonthDays.begin(), e.MonthDays.end(), 30) != e.MonthDays.end()
            : lunarDay == 30;
    if (!thirtieth)
        return {};
    // The last day of 蜡月 every year is 除夕, the name a user looks for.
    const std::string backward = !monthly && signedMonth == 12
                                     ? "每年除夕（" + MonthName(12, false) + "最后一天）"
                                     : std::string("提前到廿九");
    return {{backward, Skip::Backward, false},
            {"推到下月初一", Skip::Forward, false},
            {monthly ? "当月不过" : "当年不过", Skip::Omit, false}};
}

namespace {

std::string DatesText(std::vector<CalendarDay>::const_iterator from,
                      std::vector<CalendarDay>::const_iterator end, std::size_t count) {
    std::string text;
    for (; from != end && count > 0; ++from, --count) {
        if (!text.empty())
            text += "、";
        text += GregorianDateText(*from);
    }
    return text.empty() ? "以后没有了" : text;
}

} // namespace

std::string NextDatesText(const Event& e, CalendarDay today, std::size_t count) {
    // The dates do not wait for the title.
    Event dated = e;
    dated.Title = "-";
    if (Validate(dated))
        return {};
    const std::vector<CalendarDay> days = AllDaysOfEvent(e);
    return DatesText(std::lower_bound(days.begin(), days.end(), today), days.end(), count);
}

std::string NextDatesText(const EventRecord& record, CalendarDay today, std::size_t count) {
    const std::vector<CalendarDay> days = record.Occurrences(today, kLastLunarTableDay, count);
    return DatesText(days.begin(), days.end(), count);
}

std::string ReadOnlyText(std::string_view why) {
    return Fill(Tr("This event comes from another program; Lunisol would lose some of it in "
                   "writing it again, so it can only be viewed: %1"),
                {why});
}

std::string LunarRuleSavedAsDatesText() {
    return Tr("Saving writes another program's lunar repetition rule as the dates, which every "
              "calendar reads (RSCALE).");
}

std::string WriteFailedText(const WriteResult& result) {
    return Fill(Tr("Could not be saved: %1"), {result.Why});
}

} // namespace lunisol
