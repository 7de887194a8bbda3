#include "texts/ReminderTexts.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/Holidays.h"

#include <array>

namespace lunisol::events {

namespace {

constexpr std::array<std::string_view, 10> kDigits{"",   "一", "二", "三", "四",
                                                   "五", "六", "七", "八", "九"};

// WeekdayOf: 1 = Sunday .. 7 = Saturday.
constexpr std::array<std::string_view, 7> kWeekdays{"周日", "周一", "周二", "周三",
                                                    "周四", "周五", "周六"};

// 50 → «五十», 100 → «一百», 110 → «一百一十»: the round numbers of a 大寿.
std::string RoundYears(int32_t years) {
    const int32_t hundreds = years / 100, tens = years / 10 % 10;
    std::string text;
    if (hundreds)
        text = std::string(kDigits[hundreds]) + "百";
    if (tens)
        text += std::string(tens == 1 && !hundreds ? "" : kDigits[tens]) + "十";
    return text;
}

std::string WithoutSuffix(std::string text, std::string_view suffix) {
    if (text.ends_with(suffix) && text.size() > suffix.size())
        text.resize(text.size() - suffix.size());
    return text;
}

} // namespace

std::string DistanceText(CalendarDay day, CalendarDay today) {
    switch (day - today) {
    case 0: return "今天";
    case 1: return "明天";
    case 2: return "后天";
    case -1: return "昨天";
    case -2: return "前天";
    default: break;
    }
    return day > today ? IntegerText(day - today) + " 天后" : IntegerText(today - day) + " 天前";
}

std::string GregorianDateText(CalendarDay day) {
    const CivilDate c = day.Date();
    return IntegerText(c.Year) + "年" + IntegerText(c.Month) + "月" + IntegerText(c.Day) + "日";
}

std::string ReminderDates(CalendarDay day) {
    const std::optional<LunarDate> lunar = LunarDateOf(day);
    return (lunar ? "农历" + LunarDateTextOf(*lunar) + " · " : "") + GregorianDateText(day);
}

std::string ReminderBody(CalendarDay day, CalendarDay today, bool missed) {
    return (missed ? "已错过 · " : "") + DistanceText(day, today) + " · " + ReminderDates(day);
}

int32_t YearsCounted(const EventRecord& event, CalendarDay day) {
    if (event.Model.Count == YearCount::None)
        return 0;
    const bool lunar = event.Model.Repetition == Repeat::YearlyLunar ||
                       event.Model.Repetition == Repeat::MonthlyLunar;
    const auto yearOf = [lunar](CalendarDay d) -> int32_t {
        return lunar ? LunarYearOfDate(d.Start()) : d.Date().Year;
    };
    const int32_t first = yearOf(event.Start), now = yearOf(day);
    return now > first ? now - first : 0;
}

std::string ReminderSummary(const EventRecord& event, CalendarDay day) {
    const std::string title = TrimmedTitle(event.Model.Title);
    const int32_t years = YearsCounted(event, day);
    if (years == 0)
        return title;
    if (event.Model.Count == YearCount::Birthday) {
        const std::string name = WithoutSuffix(title, "生日");
        if (years >= 50 && years % 10 == 0)
            return name + " " + RoundYears(years) + "大寿";
        return name + " " + IntegerText(years) + " 岁生日";
    }
    const bool named = title.ends_with("纪念日") || title.ends_with("忌日");
    return "第 " + IntegerText(years) + " 个" + title + (named ? "" : "纪念日");
}

std::string WorkdayReminderSummary(CalendarDay day, CalendarDay today) {
    const int weekday = day.Weekday();
    std::string text = DistanceText(day, today);
    if (weekday >= 1 && weekday <= 7)
        text += "（" + std::string(kWeekdays[static_cast<std::size_t>(weekday - 1)]) + "）";
    if (const auto mark = HolidayOf(day.Start()); mark && mark->Kind == HolidayKind::Work)
        text += mark->Name;
    return text + "调休上班";
}

std::string WorkdayReminderBody(CalendarDay day, bool missed) {
    return (missed ? "已错过 · " : "") + ReminderDates(day);
}

} // namespace lunisol::events
