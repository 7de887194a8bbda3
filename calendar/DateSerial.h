#pragma once

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lunisol {

// A date and time as days since 1899-12-30 (day 0); the fraction is the time of day.
// Negative values count back from day 0 with the time of day still running forward,
// so the day of a value is its integral part truncated toward zero.
using DateSerial = double;

inline constexpr int32_t kFirstDay = -693593; // 0001-01-01
inline constexpr int32_t kLastDay = 2958465;  // 9999-12-31
inline constexpr int64_t kMsPerDay = 86400000;

struct CivilDate {
    uint16_t Year = 0;
    uint16_t Month = 0;
    uint16_t Day = 0;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct TimeOfDay {
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Second = 0;
    uint16_t Millisecond = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

constexpr bool LeapYearTest(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// [leap year][month - 1]
inline constexpr std::array<std::array<uint16_t, 12>, 2> GregorianMonthLengths{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

// The whole day of a value, or false when the value is not finite or lies outside
// 0001-01-01 .. 9999-12-31: such a value never reaches a table or an integer conversion.
constexpr bool DayNumberOf(DateSerial d, int32_t& day) {
    if (!(d > kFirstDay - 1.0 && d < kLastDay + 1.0)) // also false for NaN
        return false;
    day = static_cast<int32_t>(d); // truncates toward zero
    return true;
}

// Day 0 (1899-12-30) counted from the civil calendar's epoch, 1970-01-01.
inline constexpr int32_t kUnixEpochDay = 25569;

// The validated date at 00:00; false for a year outside 1..9999, a month outside 1..12
// or a day beyond the month's length.
constexpr bool TryEncodeDatePart(int year, int month, int day, DateSerial& out) {
    using namespace std::chrono;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return false;
    out = sys_days{date}.time_since_epoch().count() + kUnixEpochDay;
    return true;
}

// The day number of a date known to be valid, for tables built at compile time.
constexpr int32_t DayNumberOfDate(int year, int month, int day) {
    DateSerial d = 0;
    TryEncodeDatePart(year, month, day, d);
    return static_cast<int32_t>(d);
}

// The validated time of day as a fraction of a day.
constexpr bool TryEncodeTimePart(int hour, int minute, int second, int millisecond, double& out) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 ||
        millisecond < 0 || millisecond >= 1000)
        return false;
    const int64_t ms = hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond;
    out = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    return true;
}

// Year, month and day of the integral part; all three 0 for a value outside the date range.
constexpr CivilDate SplitDate(DateSerial d) {
    int32_t day = 0;
    if (!DayNumberOf(d, day))
        return {};
    using namespace std::chrono;
    const year_month_day ymd{sys_days{days{day - kUnixEpochDay}}};
    return {static_cast<uint16_t>(static_cast<int>(ymd.year())),
            static_cast<uint16_t>(static_cast<unsigned>(ymd.month())),
            static_cast<uint16_t>(static_cast<unsigned>(ymd.day()))};
}

// The time of day to the nearest millisecond (never rounded up into the next day);
// all 0 for a value outside the date range.
constexpr TimeOfDay SplitTime(DateSerial d) {
    int32_t day = 0;
    if (!DayNumberOf(d, day))
        return {};
    const double fraction = d < 0 ? day - d : d - day;
    auto ms = static_cast<int64_t>(fraction * kMsPerDay + 0.5);
    if (ms >= kMsPerDay)
        ms = kMsPerDay - 1;
    return {static_cast<uint16_t>(ms / 3600000), static_cast<uint16_t>(ms / 60000 % 60),
            static_cast<uint16_t>(ms / 1000 % 60), static_cast<uint16_t>(ms % 1000)};
}

// 1 = Sunday .. 7 = Saturday; 0 for a value outside the date range.
constexpr int WeekdayOf(DateSerial d) {
    int32_t day = 0;
    if (!DayNumberOf(d, day))
        return 0;
    return (day + 693594) % 7 + 1;
}

// (d * 86400000 + ms) / 86400000 in extended precision, stored as a double.
constexpr DateSerial ShiftByMilliseconds(DateSerial d, int64_t ms) {
    return static_cast<DateSerial>(
        (static_cast<long double>(d) * kMsPerDay + static_cast<long double>(ms)) / kMsPerDay);
}

constexpr uint16_t GregorianYearOf(DateSerial d) { return SplitDate(d).Year; }
constexpr uint16_t GregorianMonthOf(DateSerial d) { return SplitDate(d).Month; }
inline DateSerial DayStartOf(DateSerial d) { return std::trunc(d); }
constexpr double SpanInDays(DateSerial a, DateSerial b) { return a < b ? b - a : a - b; }

// The whole days between two values; 0 when either is not finite, saturated past 32 bits.
constexpr int32_t WholeDaysApart(DateSerial a, DateSerial b) {
    const double span = SpanInDays(a, b);
    if (!(span == span)) // NaN
        return 0;
    if (span >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(span);
}

} // namespace lunisol
