#pragma once

#include "calendar/CalendarDay.h"
#include "events/Event.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A repetition by the Chinese calendar in RFC 7529's terms (RSCALE=CHINESE), expanded on
// Lunisol's own lunar tables, which are exact for 1901..2100. The Gregorian rules go through
// libical's iterator (EventFile.cpp); these never do: ICU's Chinese calendar places some
// months apart from the observatories' tables.
namespace lunisol::events {

struct LunarMonthRef {
    int32_t Month = 0; // 1..12
    bool Leap = false; // "8L": the leap month after month 8
    friend auto operator<=>(const LunarMonthRef&, const LunarMonthRef&) = default;
};

struct ChineseRule {
    bool Monthly = false; // FREQ=MONTHLY (every month, leap months too), else YEARLY
    // BYMONTH. Yearly: the months of each year; empty: the first day's month, or every month
    // where BYMONTHDAY is given (RFC 5545 expands a yearly BYMONTHDAY over the year). Monthly:
    // only the regular months listed; empty: every month.
    std::vector<LunarMonthRef> Months;
    std::vector<int32_t> Days;  // BYMONTHDAY 1..30; empty: the first day's lunar day
    Skip SkipRule = Skip::Omit; // RFC 7529's default when SKIP is absent
    // Every n-th lunar year (month: leap months count as months) from the first day's.
    int32_t Interval = 1;
    // COUNT: at most this many dates, the first day counted as the first of them (RFC 5545)
    // and only dates that SKIP kept. 0: no COUNT.
    int32_t Count = 0;
    // UNTIL as a local day: no date after it. A DATE is that day; a DATE-TIME in UTC is the
    // local day of that moment, a floating one its own date. An all-day date begins at its
    // midnight, so it is within UNTIL exactly when its day is on or before this day.
    std::optional<CalendarDay> Until;
    friend bool operator==(const ChineseRule&, const ChineseRule&) = default;
};

// No rule expands to more dates than this (every day of 1901..2100 is 73,049).
inline constexpr std::size_t kMaxOccurrences = 80000;

// Reads a rule such as "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=9L;BYMONTHDAY=10;SKIP=FORWARD", in
// any order and case. What Lunisol cannot expand exactly (another RSCALE, BYDAY, BYSETPOS and
// the like, a leap month in a monthly rule's BYMONTH, negative or out-of-range numbers, COUNT
// with UNTIL, a part given twice) gives nothing and, where asked, the reason in both languages.
std::optional<ChineseRule> ParseChineseRule(std::string_view text, Problem* why = nullptr);

// The rule in one fixed order with SKIP always written (months and days sorted):
// RSCALE=CHINESE;FREQ=YEARLY;INTERVAL=2;COUNT=5;BYMONTH=8;BYMONTHDAY=15;SKIP=BACKWARD, where
// INTERVAL only when not 1, COUNT and UNTIL (a DATE) only when given.
std::string FormatChineseRule(const ChineseRule& rule);

// The days, sorted and each once, on which the rule falls from the
// day `start` on (itself included when it matches) within first..last, at most `cap` of
// them. A rule without months or days takes them from `start`'s lunar date; INTERVAL and
// COUNT count from `start`. Empty when `start` has no lunar date.
std::vector<CalendarDay> ExpandChineseRule(const ChineseRule& rule, CalendarDay start,
                                           CalendarDay first, CalendarDay last,
                                           std::size_t cap = kMaxOccurrences);

// The rule of a lunar repetition of an event (YearlyLunar, MonthlyLunar); nothing for the
// others or when the event's date does not exist (a day 30 its month lacks is kept in the rule).
std::optional<ChineseRule> RuleOfEvent(const Event& event);

// The event's first day: its date, or for a lunar repetition from a day 30 that its month
// lacks, the first day its rule gives from that month's last day on (BACKWARD: that last
// day, FORWARD: the next month's first, OMIT: the next year (month) that has day 30).
// Nothing when there is none before 2101.
std::optional<CalendarDay> FirstDayOfEvent(const Event& event);

} // namespace lunisol::events
