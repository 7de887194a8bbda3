#include "events/Event.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/LunarYears.h"
#include "calendar/Translate.h"
#include "events/ChineseRule.h"

#include <algorithm>
#include <array>

namespace lunisol::events {

namespace {

// The months as the messages name them: «正月» and «闰四月» under a Chinese locale.
constexpr std::array<const char*, 12> kMonths{
    TrLater("first month"),   TrLater("second month"),   TrLater("third month"),
    TrLater("fourth month"),  TrLater("fifth month"),    TrLater("sixth month"),
    TrLater("seventh month"), TrLater("eighth month"),   TrLater("ninth month"),
    TrLater("tenth month"),   TrLater("eleventh month"), TrLater("twelfth month")};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Problem MonthNamed(int32_t month, bool leap) {
    const Problem name = Say(kMonths[month - 1]);
    return leap ? Say("leap %1", {name}) : name;
}

std::optional<Problem> LunarDateProblem(const EventDate& d) {
    if (d.Year < kFirstConvertibleLunarYear || d.Year > kLastConvertibleLunarYear)
        return Say("The lunar year must lie in 1901 to 2100.");
    if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > 30)
        return Say("A lunar month is 1 to 12 and a lunar day 1 to 30.");
    const std::string year = IntegerText(d.Year);
    if (d.Leap && LeapMonthOf(d.Year) != d.Month)
        return Say("Lunar %1 has no %2.", {year, MonthNamed(d.Month, true)});
    if (!IsValidLunarDate({d.Year, d.Month, d.Day, d.Leap}))
        return Say("The %2 of lunar %1 has 29 days.", {year, MonthNamed(d.Month, d.Leap)});
    if (LunarToGregorian({d.Year, d.Month, d.Day, d.Leap}) > kLastLunarTableDay.Start())
        return Say("The date must come before 2101.");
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
        return Say("The title is empty.");
    if (title.find_first_of("\r\n") != std::string::npos)
        return Say("The title must be one line.");
    if (e.Date.Lunar) {
        // A short month's day 30 repeats where its rule gives a first day.
        auto problem = LunarDateProblem(e.Date);
        if (problem && !(IsMissingThirtieth(e.Date) && FirstDayOfEvent(e)))
            return problem;
    } else if (!DayOfEventDate(e.Date)) {
        if (e.Date.Year < kFirstLunarTableYear || e.Date.Year > kLastLunarTableYear)
            return Say("The Gregorian year must lie in 1901 to 2100.");
        return Say("There is no such Gregorian date: %1-%2-%3.",
                   {IntegerText(e.Date.Year), IntegerText(e.Date.Month), IntegerText(e.Date.Day)});
    }
    if (e.Repetition == Repeat::MonthlyLunar &&
        std::any_of(e.MonthDays.begin(), e.MonthDays.end(),
                    [](int32_t day) { return day < 1 || day > 30; }))
        return Say("Monthly days are 1 to 30.");
    if (e.LeapAndRegular && !(e.Repetition == Repeat::YearlyLunar && e.Date.Lunar && e.Date.Leap))
        return Say("Only a yearly lunar date in a leap month can repeat in both months.");
    if (e.Remind.On) {
        if (e.Remind.DaysBefore < 0 || e.Remind.DaysBefore > kMaxDaysBefore)
            return Say("A reminder comes 0 to 30 days before.");
        if (e.Remind.Minute < 0 || e.Remind.Minute >= 24 * 60)
            return Say("A reminder's time lies in 0:00 to 23:59.");
    }
    return std::nullopt;
}

} // namespace lunisol::events
