#include "calendar/DateCn.h"

#include "calendar/LunarYearWords.h"

#include <algorithm>

namespace lunisol {

namespace {

// Every lunar month of the lunar years of the word table: its first day and its number,
// negative for a leap month; the last entry only closes the one before it.
struct MonthStart {
    int32_t FirstDay = 0; // DateSerial
    int32_t Month = 0;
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
            months[i++] = {day, m};
            day += MonthDaysOf(y, m);
            if (m == LeapOf(y)) {
                months[i++] = {day, -m};
                day += LeapDaysOf(y);
            }
        }
    }
    months[i] = {day, 0};
    return months;
}

constexpr auto kMonthStarts = BuildMonthStarts();

// The days that carry lunar dates: 1 January of the first to 31 December of the last table year.
constexpr int32_t kFirstLunarDay = DayNumberOfDate(kFirstLunarTableYear, 1, 1);
constexpr int32_t kLastLunarDay = DayNumberOfDate(kLastLunarTableYear, 12, 31);
static_assert(kMonthStarts.front().FirstDay <= kFirstLunarDay &&
              kMonthStarts.back().FirstDay > kLastLunarDay);

constexpr LunarCode CodeOf(int32_t month, int32_t day) {
    return month < 0 ? month * 100 - day : month * 100 + day;
}

} // namespace

int32_t GregorianDayOfYear(DateSerial d) {
    int32_t day = 0;
    DateSerial jan1 = 0;
    if (!DayNumberOf(d, day) || !TryEncodeDatePart(SplitDate(d).Year, 1, 1, jan1))
        return 0;
    return day - static_cast<int32_t>(jan1) + 1;
}

LunarCode LunarCodeOfDate(DateSerial d) {
    int32_t day = 0;
    if (!DayNumberOf(d, day) || day < kFirstLunarDay || day > kLastLunarDay)
        return 0;
    // A first guess from the mean month (29.530589 days), then a step or two to the month
    // that holds the day.
    std::size_t i = static_cast<std::size_t>((day - kMonthStarts.front().FirstDay) *
                                             int64_t{1000000} / 29530589);
    i = std::min(i, kMonthStarts.size() - 2);
    while (kMonthStarts[i].FirstDay > day)
        --i;
    while (kMonthStarts[i + 1].FirstDay <= day)
        ++i;
    return CodeOf(kMonthStarts[i].Month, day - kMonthStarts[i].FirstDay + 1);
}

int32_t LunarMonthOfDate(DateSerial d) { return SignedMonth(DecodeLunarCode(LunarCodeOfDate(d))); }

int32_t LunarDayOfDate(DateSerial d) { return DecodeLunarCode(LunarCodeOfDate(d)).Day; }

uint16_t LunarYearOfDate(DateSerial d) {
    // Months 10 to 12 in the first months of a Gregorian year belong to the lunar year that
    // began in the year before.
    const CivilDate date = SplitDate(d);
    if (DecodeLunarCode(LunarCodeOfDate(d)).Month > 9 && date.Month < 4)
        return static_cast<uint16_t>(date.Year - 1);
    return date.Year;
}

std::string LunarMonthNameOfDate(DateSerial d) {
    const int32_t month = LunarMonthOfDate(d);
    if (month < 0)
        return std::string(LeapText) + std::string(LunarMonthNames[-month - 1]);
    if (month > 0)
        return std::string(LunarMonthNames[month - 1]) + std::string(MonthText);
    return {};
}

std::string LunarDayNameOfDate(DateSerial d) {
    const int32_t day = LunarDayOfDate(d);
    return day >= 1 ? std::string(LunarDayNames[day - 1]) : std::string();
}

std::string LunarMonthDayNameOfDate(DateSerial d) {
    return LunarMonthNameOfDate(d) + LunarDayNameOfDate(d);
}

std::string LunarMonthInDate(DateSerial d) {
    std::string month = LunarMonthNameOfDate(d);
    // A leap month's name is short ("闰二"); in a date it reads as a month.
    if (!month.empty() && !month.ends_with(MonthText))
        month += MonthText;
    return month;
}

std::string LunarDateTextOfDate(DateSerial d) {
    const std::string month = LunarMonthInDate(d);
    const std::string day = LunarDayNameOfDate(d);
    return month.empty() || day.empty() ? std::string() : month + day;
}

} // namespace lunisol
