#include "component/look/CellSpeech.h"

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

// The festival lists separate names by "," or ", " and end a few names in "!", "。" or a
// blank; a reader would pronounce those marks, so they give way to pauses.
constexpr std::string_view kListSeparator = ",";
constexpr std::array<std::string_view, 4> kTrailingMarks{"!", "！", "。", " "};

std::string_view Trimmed(std::string_view name) {
    while (name.starts_with(' '))
        name.remove_prefix(1);
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view mark : kTrailingMarks)
            if (name.ends_with(mark)) {
                name.remove_suffix(mark.size());
                trimmed = true;
            }
    }
    return name;
}

// Appends the names of one festival text to the spoken list.
void AddFestivalNames(std::string_view text, std::string& spoken) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(kListSeparator), text.size());
        const std::string_view name = Trimmed(text.substr(0, end));
        if (!name.empty()) {
            if (!spoken.empty())
                spoken += kSpokenPause;
            spoken += name;
        }
        text.remove_prefix(std::min(text.size(), end + kListSeparator.size()));
    }
}

// "农历正月初一", "农历闰二月十五".
std::string SpokenLunarDate(DateSerial d) {
    const LunarDate lunar = DecodeLunarCode(LunarCodeOfDate(d));
    if (lunar.Month < 1 || lunar.Month > 12 || lunar.Day < 1 || lunar.Day > 30)
        return {};
    std::string text = "农历";
    if (lunar.IsLeap)
        text += LeapText;
    text += LunarMonthNames[lunar.Month - 1];
    text += MonthText;
    text += LunarDayNames[lunar.Day - 1];
    return text;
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
    AddFestivalNames(GregorianFestivalOf(d), spoken);
    AddFestivalNames(LunarFestivalOf(d), spoken);
    return spoken;
}

std::string SpokenDay(DateSerial d, bool today, bool selected, std::string_view note) {
    const CivilDate date = SplitDate(d);
    const int weekday = WeekdayOf(d);
    if (date.Year == 0 || weekday < 1)
        return {};
    const DateSerial day = DayStartOf(d);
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
    return StemBranchOf(p.Year) + "年 " + StemBranchOf(p.Month) + "月 " + StemBranchOf(p.Day) + "日";
}

} // namespace lunisol
