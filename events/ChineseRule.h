#pragma once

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
    bool Monthly = false;               // FREQ=MONTHLY (every month, leap months too), else YEARLY
    std::vector<LunarMonthRef> Months;  // BYMONTH (yearly only); empty: the first day's month
    std::vector<int32_t> Days;          // BYMONTHDAY 1..30; empty: the first day's lunar day
    Skip SkipRule = Skip::Omit;         // RFC 7529's default when SKIP is absent
    friend bool operator==(const ChineseRule&, const ChineseRule&) = default;
};

// No rule expands to more dates than this (every day of 1901..2100 is 73,049).
inline constexpr std::size_t kMaxOccurrences = 80000;

// Reads a rule such as "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=9L;BYMONTHDAY=10;SKIP=FORWARD", in
// any order and case. What Lunisol cannot expand exactly (another RSCALE, COUNT, UNTIL,
// INTERVAL other than 1, BYDAY and the like, negative or out-of-range numbers, a part given
// twice) gives nothing and, where asked, the reason.
std::optional<ChineseRule> ParseChineseRule(std::string_view text, std::string* why = nullptr);

// The rule in one fixed order with SKIP always written:
// RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=8;BYMONTHDAY=15;SKIP=BACKWARD (months and days sorted).
std::string FormatChineseRule(const ChineseRule& rule);

// The days (days since 1899-12-30), sorted and each once, on which the rule falls from the
// day `start` on (itself included when it matches) within first..last, at most `cap` of
// them. A rule without months or days takes them from `start`'s lunar date. Empty when
// `start` has no lunar date.
std::vector<int32_t> ExpandChineseRule(const ChineseRule& rule, int32_t start, int32_t first,
                                       int32_t last, std::size_t cap = kMaxOccurrences);

// The rule of a lunar repetition of an event (YearlyLunar, MonthlyLunar); nothing for the
// others or when the event's date does not exist (a day 30 its month lacks is kept in the rule).
std::optional<ChineseRule> RuleOfEvent(const Event& event);

// The event's first day: its date, or for a lunar repetition from a day 30 that its month
// lacks, the first day its rule gives from that month's last day on (BACKWARD: that last
// day, FORWARD: the next month's first, OMIT: the next year (month) that has day 30).
// Nothing when there is none before 2101.
std::optional<int32_t> FirstDayOfEvent(const Event& event);

} // namespace lunisol::events
