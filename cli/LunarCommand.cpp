#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/LunarYears.h"
#include "calendar/Translate.h"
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
        throw UsageError(Tr("lunar takes three numbers: YEAR MONTH DAY"));
    const int year = ParseNumber(words[0], kFirstConvertibleLunarYear, kLastConvertibleLunarYear,
                                 Tr("the lunar year"));
    const int month = ParseNumber(words[1], 1, 12, Tr("the lunar month"));
    const int day = ParseNumber(words[2], 1, 30, Tr("the lunar day"));
    const bool leap = arguments.Has("--leap");
    const std::string yearText = IntegerText(year);
    int days = LunarMonthDays(year, month);
    if (leap) {
        const int leapMonth = LeapMonthOf(year);
        if (leapMonth == 0)
            throw UsageError(Fill(Tr("lunar %1 has no leap month"), {yearText}));
        if (leapMonth != month)
            throw UsageError(Fill(Tr("lunar %1's leap month is %2, not %3"),
                                  {yearText, MonthName(leapMonth, true), MonthName(month, true)}));
        days = LeapMonthDays(year);
    }
    if (day > days)
        throw UsageError(
            Fill(Tr("%1's %2 has %3 days"), {yearText, MonthName(month, leap), IntegerText(days)}));
    const DateSerial d = LunarToGregorian(MakeLunarDate(year, leap ? -month : month, day));
    if (d == kNoSuchLunarDate)
        throw UsageError(
            Fill(Tr("lunar %1's %2 %3 has no Gregorian date in the tables"),
                 {yearText, MonthName(month, leap), LunarDayNames[static_cast<size_t>(day - 1)]}));
    return DateText(d) + "\n";
}

} // namespace lunisol::cli
