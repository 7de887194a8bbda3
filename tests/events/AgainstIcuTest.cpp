// libical, built with ICU, can expand RSCALE=CHINESE rules itself; Lunisol never lets it and
// expands them on its own tables. This compares the two over 1901..2100 and lists every date
// where they differ, each with its reason:
// - ICU's Chinese calendar finds the month boundaries with its own astronomy, and begins eight
//   months a day apart from the tables (which follow the observatories' published calendars
//   and are checked against ERFA's new moons in tests/tools/sky): the twelfth month of lunar
//   1953 and of 1998 end a day early or late, and so on (kIcuMonthStarts);
// - libical 3.0.16 moves a leap-month date that the year lacks (SKIP=BACKWARD or FORWARD) by
//   one month in ICU's count of the year's months; in a year whose leap month comes earlier
//   that lands a month before RFC 7529's: 9L;BYMONTHDAY=10 BACKWARD falls on 八月初十 in 2017
//   and 2020, not 九月初十; FORWARD on 九月初十, not 十月初十. And where a leap month has 29
//   days, its day 30 BACKWARD goes to the regular month's day 30, not the leap month's 29.
#include "events/ChineseRule.h"

#include "EventsTestSupport.h"
#include "calendar/DateCn.h"
#include "calendar/LunarYears.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace lunisol::events {
namespace {

using test::Iso;

const CalendarDay kEnd = *CalendarDay::OfDate(2100, 12, 31);

std::vector<CalendarDay> WithIcu(const std::string& rule, CalendarDay start) {
    icalrecurrencetype recurrence = icalrecurrencetype_from_string(rule.c_str());
    const CivilDate c = start.Date();
    icaltimetype t = icaltime_null_date();
    t.year = c.Year;
    t.month = c.Month;
    t.day = c.Day;
    icalrecur_iterator* it = icalrecur_iterator_new(recurrence, t);
    std::vector<CalendarDay> days;
    for (std::size_t i = 0; it && i < kMaxOccurrences; ++i) {
        const icaltimetype next = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(next))
            break;
        const CalendarDay day = *CalendarDay::OfDate(next.year, next.month, next.day);
        if (day > kEnd)
            break;
        days.push_back(day);
    }
    icalrecur_iterator_free(it);
    std::free(recurrence.rscale); // the parse's own copy of "CHINESE"
    // libical gives the first day of a month that a leap month follows twice.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<CalendarDay> WithTables(const std::string& rule, CalendarDay start) {
    std::vector<CalendarDay> days = ExpandChineseRule(*ParseChineseRule(rule), start, start, kEnd);
    if (days.empty() || days.front() != start)
        days.insert(days.begin(), start); // libical, as RFC 5545 says, lists DTSTART first
    return days;
}

// Our first day and ICU's of each month where they differ.
const std::vector<std::pair<std::string, std::string>> kIcuMonthStarts{
    {"1954-02-03", "1954-02-04"}, {"1955-02-22", "1955-02-23"}, {"1999-01-17", "1999-01-18"},
    {"2012-08-17", "2012-08-18"}, {"2018-11-08", "2018-11-07"}, {"2027-02-06", "2027-02-07"},
    {"2030-02-03", "2030-02-02"}, {"2070-03-12", "2070-03-13"},
};

TEST(AgainstIcu, MonthStartsDifferInEightMonths) {
    const CalendarDay start = *CalendarDay::OfDate(1901, 2, 19);
    const auto ours = WithTables("RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=1", start);
    const auto icu = WithIcu("RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=1", start);
    ASSERT_EQ(ours.size(), icu.size()); // the same months, leap months included
    std::vector<std::pair<std::string, std::string>> differ;
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (ours[i] != icu[i])
            differ.emplace_back(Iso(ours[i]), Iso(icu[i]));
    EXPECT_EQ(differ, kIcuMonthStarts);
}

// Whether a day lies in a month that ICU begins or ends on another day.
bool NearAnIcuBoundary(CalendarDay day) {
    return std::any_of(kIcuMonthStarts.begin(), kIcuMonthStarts.end(), [day](const auto& starts) {
        const CalendarDay boundary =
            std::min(*CalendarDay::OfDate(std::stoi(starts.first.substr(0, 4)),
                                          std::stoi(starts.first.substr(5, 2)),
                                          std::stoi(starts.first.substr(8, 2))),
                     *CalendarDay::OfDate(std::stoi(starts.second.substr(0, 4)),
                                          std::stoi(starts.second.substr(5, 2)),
                                          std::stoi(starts.second.substr(8, 2))));
        return day >= boundary - 31 && day <= boundary + 31;
    });
}

TEST(AgainstIcu, YearlyRulesDifferOnlyForTheTwoReasons) {
    struct Rule {
        const char* months;
        int day;
        const char* skip;
    };
    const Rule rules[] = {
        {"12", 30, "BACKWARD"}, {"12", 30, "OMIT"},     {"8", 15, "BACKWARD"},
        {"1", 1, "BACKWARD"},   {"11", 30, "FORWARD"},  {"4L", 15, "OMIT"},
        {"9L", 10, "OMIT"},     {"9L", 10, "BACKWARD"}, {"9L", 10, "FORWARD"},
        {"6L", 30, "BACKWARD"},
    };
    int leapFaults = 0;
    for (const Rule& r : rules) {
        const std::string text = std::string("RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=") + r.months +
                                 ";BYMONTHDAY=" + std::to_string(r.day) + ";SKIP=" + r.skip;
        const CalendarDay start =
            ExpandChineseRule(*ParseChineseRule(text), *CalendarDay::OfDate(1901, 2, 19),
                              *CalendarDay::OfDate(1901, 2, 19), kEnd)
                .front();
        const auto ours = WithTables(text, start);
        const auto icu = WithIcu(text, start);
        std::vector<CalendarDay> onlyOurs, onlyIcu;
        std::set_difference(ours.begin(), ours.end(), icu.begin(), icu.end(),
                            std::back_inserter(onlyOurs));
        std::set_difference(icu.begin(), icu.end(), ours.begin(), ours.end(),
                            std::back_inserter(onlyIcu));
        // libical's handling of a leap month that the year lacks or that is too short.
        const auto libicalLeapFault = [&r](CalendarDay day) {
            const int32_t year = LunarYearOfDate(day.Start()), month = std::atoi(r.months);
            if (!std::string(r.months).ends_with('L') || std::string(r.skip) == "OMIT")
                return false;
            const int32_t leap = LeapMonthOf(year);
            return (leap != month && leap != 0 && leap < month) ||
                   (leap == month && LeapMonthDays(year) < r.day);
        };
        for (CalendarDay day : onlyIcu) {
            leapFaults += libicalLeapFault(day);
            EXPECT_TRUE(libicalLeapFault(day) || NearAnIcuBoundary(day))
                << text << ": ICU alone gives " << Iso(day) << " "
                << LunarMonthDayNameOfDate(day.Start());
        }
        for (CalendarDay day : onlyOurs)
            EXPECT_TRUE(libicalLeapFault(day) || NearAnIcuBoundary(day))
                << text << ": the tables alone give " << Iso(day) << " "
                << LunarMonthDayNameOfDate(day.Start());
        const auto listed = [](const std::vector<CalendarDay>& days) {
            std::string list;
            for (std::size_t i = 0; i < days.size() && i < 4; ++i)
                list += " " + Iso(days[i]);
            return list + (days.size() > 4 ? " ..." : "");
        };
        if (!onlyOurs.empty() || !onlyIcu.empty())
            std::printf("%s: the tables alone%s; ICU alone%s\n", text.c_str(),
                        listed(onlyOurs).c_str(), listed(onlyIcu).c_str());
    }
    EXPECT_GT(leapFaults, 100); // 2017, 2020, 2023, ... for 9L and 6L
}

} // namespace
} // namespace lunisol::events
