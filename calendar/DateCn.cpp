#include "calendar/DateCn.h"

#include "calendar/LunarYearWords.h"

#include <algorithm>

namespace lunisol {

namespace {

// Every lunar month of the lunar years of the word table: its first day and its number,
// negative for a leap month; the last entry only closes the one before it.
struct MonthStart {
    int32_t FirstDay = 0; // day number
    int16_t Month = 0;
    int16_t Year = 0; // the lunar year; 8 bytes a month keep the table as small as before
};

constexpr std::size_t CountMonths() {
    std::size_t count = 1;
    for (int32_t y = lunar_words::kFirstYear; y <= lunar_words::kLastYear; ++y)
        count += lunar_words::LeapOf(y) ? 13 : 12;
    return count;
}

constexpr auto BuildMonthStarts() {
    using namespace lunar_words;
    std::array<MonthStart, CountMonths()> months{};
    std::size_t i = 0;
    int32_t day = kNewYears.front();
    for (int32_t y = kFirstYear; y <= kLastYear; ++y) {
        for (int32_t m = 1; m <= 12; ++m) {
            months[i++] = {day, static_cast<int16_t>(m), static_cast<int16_t>(y)};
            day += MonthDaysOf(y, m);
            if (m == LeapOf(y)) {
                months[i++] = {day, static_cast<int16_t>(-m), static_cast<int16_t>(y)};
                day += LeapDaysOf(y);
            }
        }
    }
    months[i] = {day, 0, static_cast<int16_t>(kLastYear + 1)};
    return months;
}

constexpr auto kMonthStarts = BuildMonthStarts();

constexpr int32_t kFirstLunarDay = kFirstLunarTableDay.Number();
constexpr int32_t kLastLunarDay = kLastLunarTableDay.Number();
static_assert(kMonthStarts.front().FirstDay <= kFirstLunarDay &&
              kMonthStarts.back().FirstDay > kLastLunarDay);

constexpr LunarCode CodeOf(int32_t month, int32_t day) {
    return month < 0 ? month * 100 - day : month * 100 + day;
}

// The month of the tables that holds day number n; none outside them.
inline const MonthStart* MonthHolding(int32_t n) {
    if (n < kFirstLunarDay || n > kLastLunarDay)
        return nullptr;
    // A first guess from the mean month (29.530589 days), then a step or two to the month
    // that holds the day.
    std::size_t i =
        static_cast<std::size_t>((n - kMonthStarts.front().FirstDay) * int64_t{1000000} / 29530589);
    i = std::min(i, kMonthStarts.size() - 2);
    while (kMonthStarts[i].FirstDay > n)
        --i;
    while (kMonthStarts[i + 1].FirstDay <= n)
        ++i;
    return &kMonthStarts[i];
}

} // namespace

int32_t GregorianDayOfYear(DateSerial d) {
    int32_t day = 0;
    DateSerial jan1 = 0;
    if (!DayNumberOf(d, day) || !TryEncodeDatePart(SplitDate(d).Year, 1, 1, jan1))
        return 0;
    return day - static_cast<int32_t>(jan1) + 1;
}

std::optional<LunarDate> LunarDateOf(CalendarDay day) {
    const int32_t n = day.Number();
    const MonthStart* month = MonthHolding(n);
    if (!month)
        return std::nullopt;
    return LunarDate{month->Year, month->Month < 0 ? -month->Month : month->Month,
                     n - month->FirstDay + 1, month->Month < 0};
}

std::optional<LunarDate> LunarDateOf(DateSerial d) {
    int32_t n = 0;
    return DayNumberOf(d, n) ? LunarDateOf(CalendarDay{n}) : std::nullopt;
}

std::string LunarMonthNameOf(const LunarDate& date) {
    const std::string name(LunarMonthNames[date.Month - 1]);
    return date.IsLeap ? std::string(LeapText) + name : name + std::string(MonthText);
}

std::string LunarDayNameOf(const LunarDate& date) {
    return std::string(LunarDayNames[date.Day - 1]);
}

std::string LunarMonthInDateOf(const LunarDate& date) {
    // A leap month's name is short ("闰二"); in a date it reads as a month.
    return date.IsLeap ? LunarMonthNameOf(date) + std::string(MonthText) : LunarMonthNameOf(date);
}

std::string LunarDateTextOf(const LunarDate& date) {
    return LunarMonthInDateOf(date) + LunarDayNameOf(date);
}

// The code straight from the month found, as it is asked for day by day (the grid, festivals).
LunarCode LunarCodeOfDate(DateSerial d) {
    int32_t n = 0;
    const MonthStart* month = DayNumberOf(d, n) ? MonthHolding(n) : nullptr;
    return month ? CodeOf(month->Month, n - month->FirstDay + 1) : 0;
}

int32_t LunarMonthOfDate(DateSerial d) {
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? SignedMonth(*lunar) : 0;
}

int32_t LunarDayOfDate(DateSerial d) {
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? lunar->Day : 0;
}

uint16_t LunarYearOfDate(DateSerial d) {
    // Outside the tables, the Gregorian year.
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? static_cast<uint16_t>(lunar->Year) : GregorianYearOf(d);
}

std::string LunarMonthNameOfDate(DateSerial d) {
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? LunarMonthNameOf(*lunar) : std::string();
}

std::string LunarDayNameOfDate(DateSerial d) {
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? LunarDayNameOf(*lunar) : std::string();
}

std::string LunarMonthDayNameOfDate(DateSerial d) {
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? LunarMonthNameOf(*lunar) + LunarDayNameOf(*lunar) : std::string();
}

std::string LunarMonthInDate(DateSerial d) {
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? LunarMonthInDateOf(*lunar) : std::string();
}

std::string LunarDateTextOfDate(DateSerial d) {
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? LunarDateTextOf(*lunar) : std::string();
}

} // namespace lunisol
