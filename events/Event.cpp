#include "events/Event.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/LunarYears.h"
#include "events/ChineseRule.h"

#include <algorithm>
#include <array>

namespace lunisol::events {

namespace {

constexpr std::array<std::string_view, 12> kEnglishMonths{"first", "second", "third",    "fourth",
                                                          "fifth", "sixth",  "seventh",  "eighth",
                                                          "ninth", "tenth",  "eleventh", "twelfth"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string ChineseMonth(int32_t month, bool leap) {
    return std::string(leap ? LeapText : "") + std::string(LunarMonthNames[month - 1]) +
           std::string(MonthText);
}

std::string EnglishMonth(int32_t month, bool leap) {
    return std::string(leap ? "leap " : "") + std::string(kEnglishMonths[month - 1]) + " month";
}

std::optional<Problem> LunarDateProblem(const EventDate& d) {
    if (d.Year < kFirstConvertibleLunarYear || d.Year > kLastConvertibleLunarYear)
        return Problem{"农历年份须在1901到2100之间。", "The lunar year must lie in 1901 to 2100."};
    if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > 30)
        return Problem{"农历的月须在正月到腊月之间，日须在初一到三十之间。",
                       "A lunar month is 1 to 12 and a lunar day 1 to 30."};
    const std::string year = IntegerText(d.Year);
    if (d.Leap && LeapMonthOf(d.Year) != d.Month)
        return Problem{"农历" + year + "年没有" + ChineseMonth(d.Month, true) + "。",
                       "Lunar " + year + " has no " + EnglishMonth(d.Month, true) + "."};
    if (!IsValidLunarDate({d.Year, d.Month, d.Day, d.Leap}))
        return Problem{"农历" + year + "年" + ChineseMonth(d.Month, d.Leap) + "只有29天。",
                       "The " + EnglishMonth(d.Month, d.Leap) + " of lunar " + year +
                           " has 29 days."};
    if (LunarToGregorian({d.Year, d.Month, d.Day, d.Leap}) > kLastLunarTableDay.Start())
        return Problem{"日期须在2100年12月31日之前。", "The date must come before 2101."};
    return std::nullopt;
}

} // namespace

std::string TrimmedTitle(std::string_view title) {
    while (!title.empty() && IsBlank(title.front()))
        title.remove_prefix(1);
    while (!title.empty() && IsBlank(title.back()))
        title.remove_suffix(1);
    // Control characters cannot be shown and libical drops them when it writes; line breaks
    // stay for Validate to refuse.
    std::string out;
    for (const char c : title) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\t')
            out += ' ';
        else if ((u >= 0x20 && u != 0x7F) || c == '\n' || c == '\r')
            out += c;
    }
    return out;
}

bool SameEvent(const Event& read, const Event& edited) {
    const auto kept = [](Event e) {
        e.Title = TrimmedTitle(e.Title);
        if (!e.Remind.On)
            e.Remind = {};
        return e;
    };
    return kept(read) == kept(edited);
}

std::optional<CalendarDay> DayOfEventDate(const EventDate& d) {
    if (d.Lunar) {
        if (LunarDateProblem(d))
            return std::nullopt;
        return CalendarDay::Of(LunarToGregorian({d.Year, d.Month, d.Day, d.Leap}));
    }
    if (d.Year < kFirstLunarTableYear || d.Year > kLastLunarTableYear)
        return std::nullopt;
    return CalendarDay::OfDate(d.Year, d.Month, d.Day);
}

bool IsMissingThirtieth(const EventDate& d) {
    if (!d.Lunar || d.Day != 30 || d.Month < 1 || d.Month > 12 ||
        d.Year < kFirstConvertibleLunarYear || d.Year > kLastConvertibleLunarYear ||
        (d.Leap && LeapMonthOf(d.Year) != d.Month))
        return false;
    return !IsValidLunarDate({d.Year, d.Month, 30, d.Leap}) &&
           IsValidLunarDate({d.Year, d.Month, 29, d.Leap});
}

std::optional<Problem> Validate(const Event& e) {
    const std::string title = TrimmedTitle(e.Title);
    if (title.empty())
        return Problem{"请填写标题。", "The title is empty."};
    if (title.find_first_of("\r\n") != std::string::npos)
        return Problem{"标题只能有一行。", "The title must be one line."};
    if (e.Date.Lunar) {
        // A short month's day 30 repeats where its rule gives a first day.
        auto problem = LunarDateProblem(e.Date);
        if (problem && !(IsMissingThirtieth(e.Date) && FirstDayOfEvent(e)))
            return problem;
    } else if (!DayOfEventDate(e.Date)) {
        if (e.Date.Year < kFirstLunarTableYear || e.Date.Year > kLastLunarTableYear)
            return Problem{"公历年份须在1901到2100之间。",
                           "The Gregorian year must lie in 1901 to 2100."};
        return Problem{"公历没有" + IntegerText(e.Date.Year) + "年" + IntegerText(e.Date.Month) +
                           "月" + IntegerText(e.Date.Day) + "日这一天。",
                       "There is no such Gregorian date: " + IntegerText(e.Date.Year) + "-" +
                           IntegerText(e.Date.Month) + "-" + IntegerText(e.Date.Day) + "."};
    }
    if (e.Repetition == Repeat::MonthlyLunar &&
        std::any_of(e.MonthDays.begin(), e.MonthDays.end(),
                    [](int32_t day) { return day < 1 || day > 30; }))
        return Problem{"每月的日子须在初一到三十之间。", "Monthly days are 1 to 30."};
    if (e.LeapAndRegular && !(e.Repetition == Repeat::YearlyLunar && e.Date.Lunar && e.Date.Leap))
        return Problem{"只有每年按农历重复的闰月日子才能闰月和本月都过。",
                       "Only a yearly lunar date in a leap month can repeat in both months."};
    if (e.Remind.On) {
        if (e.Remind.DaysBefore < 0 || e.Remind.DaysBefore > kMaxDaysBefore)
            return Problem{"提醒须在当天到30天前之间。", "A reminder comes 0 to 30 days before."};
        if (e.Remind.Minute < 0 || e.Remind.Minute >= 24 * 60)
            return Problem{"提醒的时间须在0:00到23:59之间。",
                           "A reminder's time lies in 0:00 to 23:59."};
    }
    return std::nullopt;
}

} // namespace lunisol::events
