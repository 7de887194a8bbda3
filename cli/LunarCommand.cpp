#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/LunarYears.h"
#include "cli/Commands.h"

namespace lunisol::cli {

namespace {

// "六月", "闰六月", as a date names the month.
std::string MonthName(int month, bool leap) {
    return (leap ? std::string(LeapText) : std::string()) +
           std::string(LunarMonthNames[static_cast<size_t>(month - 1)]) + std::string(MonthText);
}

} // namespace

// lunisol-cal lunar YEAR MONTH DAY [--leap]: the Gregorian date of a lunar date, or the reason
// it has none.
std::string RunLunar(const ParsedArguments& arguments, const Context&, Diagnostics&) {
    const auto& words = arguments.Positionals;
    if (words.size() != 3)
        throw UsageError("lunar takes three numbers: YEAR MONTH DAY");
    const int year = ParseNumber(words[0], kFirstConvertibleLunarYear, kLastConvertibleLunarYear,
                                 "the lunar year");
    const int month = ParseNumber(words[1], 1, 12, "the lunar month");
    const int day = ParseNumber(words[2], 1, 30, "the lunar day");
    const bool leap = arguments.Has("--leap");
    const std::string ofYear = IntegerText(year) + "'s ";
    int days = LunarMonthDays(year, month);
    if (leap) {
        const int leapMonth = LeapMonthOf(year);
        if (leapMonth == 0)
            throw UsageError("lunar " + IntegerText(year) + " has no leap month");
        if (leapMonth != month)
            throw UsageError("lunar " + ofYear + "leap month is " + MonthName(leapMonth, true) +
                             ", not " + MonthName(month, true));
        days = LeapMonthDays(year);
    }
    if (day > days)
        throw UsageError(ofYear + MonthName(month, leap) + " has " + IntegerText(days) + " days");
    const DateSerial d = LunarToGregorian(MakeLunarDate(year, leap ? -month : month, day));
    if (d == kNoSuchLunarDate)
        throw UsageError("lunar " + ofYear + MonthName(month, leap) + " " +
                         std::string(LunarDayNames[static_cast<size_t>(day - 1)]) +
                         " has no Gregorian date in the tables");
    return DateText(d) + "\n";
}

} // namespace lunisol::cli
