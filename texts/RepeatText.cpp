#include "texts/RepeatText.h"

#include "texts/ReminderTexts.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"

#include <algorithm>

namespace lunisol::events {

namespace {

std::string MonthName(LunarMonthRef month) {
    return LunarMonthInDateOf(LunarDate{.Month = month.Month, .Day = 1, .IsLeap = month.Leap});
}

template <typename T, typename Name>
std::string Listed(const std::vector<T>& items, Name name) {
    std::string text;
    for (const T& item : items)
        text += (text.empty() ? "" : "、") + name(item);
    return text;
}

struct RepetitionWords {
    std::string Text;
    bool NamesDate = false; // the words say on which date it falls
    bool Once = false;
};

} // namespace

std::string ChineseRuleText(const ChineseRule& rule, CalendarDay start) {
    const LunarDate first = LunarDateOf(start).value_or(LunarDate{});
    std::vector<int32_t> days = rule.Days;
    if (days.empty() && first.Day > 0)
        days = {first.Day};
    const std::string dayText = Listed(days, [](int32_t d) {
        return d >= 1 && d <= 30 ? std::string(LunarDayNames[static_cast<std::size_t>(d - 1)])
                                 : std::string();
    });
    if (rule.Monthly)
        return "每月农历" + dayText;
    std::vector<LunarMonthRef> months = rule.Months;
    if (months.empty() && first.Month > 0)
        months = {{first.Month, first.IsLeap}};
    return "每年农历" +
           Listed(months,
                  [](LunarMonthRef m) {
                      return m.Month >= 1 && m.Month <= 12 ? MonthName(m) : std::string();
                  }) +
           dayText;
}

namespace {

RepetitionWords WordsOf(const EventRecord& event) {
    if (const auto rule = event.Rule ? event.Rule : RuleOfEvent(event.Model))
        return {ChineseRuleText(*rule, event.Start), true};
    if (event.Model.Repetition == Repeat::YearlyGregorian) {
        const CivilDate date = event.Start.Date();
        return {"每年公历" + IntegerText(date.Month) + "月" + IntegerText(date.Day) + "日", true};
    }
    if (event.Gregorian)
        return {"按公历规则重复"};
    if (!event.Rdates.empty()) {
        const CalendarDay first = std::min(event.Rdates.front(), event.Start);
        const CalendarDay last = std::max(event.Rdates.back(), event.Start);
        return {"共 " + IntegerText(static_cast<int64_t>(event.Occurrences(first, last).size())) +
                " 个日期"};
    }
    return {"一次", false, true};
}

} // namespace

std::string RepeatText(const EventRecord& event) { return WordsOf(event).Text; }

std::string DatesInWords(const EventRecord& event) {
    const RepetitionWords words = WordsOf(event);
    if (words.NamesDate)
        return words.Text;
    const std::string first = GregorianDateText(event.Start);
    return words.Once ? first : first + "起，" + words.Text;
}

} // namespace lunisol::events
