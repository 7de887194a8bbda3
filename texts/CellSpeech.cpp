#include "texts/CellSpeech.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/Festivals.h"
#include "calendar/Holidays.h"
#include "calendar/Sexagenary.h"
#include "calendar/SolarTerms.h"

#include <algorithm>
#include <cmath>

namespace lunisol {

namespace {

// "农历正月初一", "农历闰二月十五".
std::string SpokenLunarDate(DateSerial d) {
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    return lunar ? "农历" + LunarDateTextOf(*lunar) : std::string();
}

std::string SpokenHoliday(DateSerial d) {
    const std::optional<HolidayMark> mark = HolidayOf(d);
    if (!mark)
        return {};
    return std::string(mark->Name) + (mark->Kind == HolidayKind::Off ? " 放假" : " 调休上班");
}

bool InLunarTables(int year) { return year >= kFirstLunarTableYear && year <= kLastLunarTableYear; }

} // namespace

std::string SpokenFestivals(DateSerial d) {
    std::string spoken;
    for (const std::string& name : FestivalNamesOf(d)) {
        if (!spoken.empty())
            spoken += kSpokenPause;
        spoken += name;
    }
    return spoken;
}

std::string SpokenDay(CalendarDay d, bool today, bool selected, std::string_view note) {
    const CivilDate date = d.Date();
    const int weekday = d.Weekday();
    if (date.Year == 0 || weekday < 1)
        return {};
    const DateSerial day = d.Start();
    std::string spoken = IntegerText(date.Year) + "年" + IntegerText(date.Month) + "月" +
                         IntegerText(date.Day) + "日 " + std::string(kSpokenWeekdays[weekday - 1]);
    const auto add = [&spoken](std::string_view part) {
        if (!part.empty()) {
            spoken += kSpokenPause;
            spoken += part;
        }
    };
    if (InLunarTables(date.Year)) {
        add(SpokenLunarDate(day));
        add(SolarTermNameOfDate(day));
        add(SpokenFestivals(day));
        add(SpokenHoliday(day));
    }
    if (today)
        add(kSpokenToday);
    if (selected)
        add(kSpokenSelected);
    add(note);
    return spoken;
}

std::string SpokenPillars(DateSerial d) {
    if (!InLunarTables(SplitDate(d).Year))
        return {};
    PillarIndices p;
    ComputePillars(p, DayStartOf(d));
    return StemBranchOf(p.Year) + "年 " + StemBranchOf(p.Month) + "月 " + StemBranchOf(p.Day) +
           "日";
}

std::string SpokenDescription(CalendarDay day) {
    std::string spoken = SpokenPillars(day.Start());
    if (spoken.empty())
        return spoken;
    const LunarDate lunar = DecodeLunarCode(LunarCodeOfDate(day.Start()));
    if (lunar.Month == 12 && lunar.Day == 1)
        spoken += std::string(kSpokenPause) + std::string(kSpokenTwelfthMonth);
    return spoken;
}

} // namespace lunisol
