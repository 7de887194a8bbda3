#pragma once

#include "calendar/CalendarDay.h"
#include "events/Problem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A day the user keeps: a birthday, a memorial day (忌日), an anniversary, by the lunar or the
// Gregorian calendar. This is what the editor edits; EventRecord (EventFile.h) is the same
// event as a file holds it.
namespace lunisol::events {

enum class Repeat {
    None,            // once
    YearlyLunar,     // every year on the lunar month and day
    YearlyGregorian, // every year on the Gregorian month and day
    MonthlyLunar,    // every lunar month (leap months too) on the days of MonthDays
};

// What a lunar repetition does where its date does not exist (a leap month that the year
// lacks, day 30 of a 29-day month), as RFC 7529's SKIP: fall back to the regular month and
// to day 29; go on to the next month and its day 1; or leave that year (month) out.
enum class Skip { Backward, Forward, Omit };

// How a reminder counts the years since the first one.
enum class YearCount {
    None,
    Birthday,    // «妈妈 七十大寿», «妈妈 65 岁生日»
    Anniversary, // «第 3 个结婚纪念日»
};

// A date as the user gave it: Gregorian, or lunar (Year is the lunar year, Leap marks a leap
// month, which carries the number of the regular month it follows).
struct EventDate {
    bool Lunar = false;
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    bool Leap = false;
    friend bool operator==(const EventDate&, const EventDate&) = default;
};

inline constexpr int32_t kMaxDaysBefore = 30;

// None, or a time of day on the day itself or up to kMaxDaysBefore days before.
struct Reminder {
    bool On = false;
    int32_t DaysBefore = 0;
    int32_t Minute = 9 * 60; // minutes after midnight, local time
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

struct Event {
    std::string Title; // required, one line (Validate trims it)
    std::string Note;
    // The first day; for a lunar repetition its lunar date gives the rule, and may be a day 30
    // that its month lacks that year (FirstDayOfEvent, ChineseRule.h).
    EventDate Date;
    Repeat Repetition = Repeat::None;
    Skip SkipRule = Skip::Backward;
    // A yearly lunar event on a leap-month date kept in the regular month of that number as
    // well, every year (RFC 7529: BYMONTH=m,mL with SKIP=OMIT); a day is never listed twice.
    bool LeapAndRegular = false;
    std::vector<int32_t> MonthDays; // MonthlyLunar: lunar days 1..30; empty: the date's day
    Reminder Remind;
    YearCount Count = YearCount::None;
    friend bool operator==(const Event&, const Event&) = default;
};

// The title without blanks around it, a tab as a space, without other control characters
// (line breaks stay, for Validate to refuse).
std::string TrimmedTitle(std::string_view title);

// Nothing when the event can be kept as it stands (with its title trimmed); otherwise the
// first problem found: an empty title or one of several lines, a date that does not exist
// (a lunar year without that leap month, 30 February, a month without day 30 unless a lunar
// repetition still has a first day from it) or lies
// outside 1901..2100, monthly days outside 1..30, a reminder outside 0..30 days or 0..23:59,
// «闰月和本月都过» on a date that is not in a leap month.
std::optional<Problem> Validate(const Event& event);

// Whether keeping `edited` in place of `read` changes nothing a file holds: the titles
// compare trimmed, a reminder that is off without its days and time.
bool SameEvent(const Event& read, const Event& edited);

// The day of the event's date, or nothing when it does not exist.
std::optional<CalendarDay> DayOfEventDate(const EventDate& date);

// Day 30 of a lunar month that the year has with 29 days: 除夕 chosen in a year whose 蜡月 is
// short. A lunar repetition from it keeps day 30 and lets its SKIP rule place the short years.
bool IsMissingThirtieth(const EventDate& date);

} // namespace lunisol::events
