#include "texts/PanelTexts.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/DoubtfulDays.h"
#include "calendar/Festivals.h"
#include "calendar/LunarYears.h"
#include "calendar/SolarTerms.h"

#include <algorithm>

namespace lunisol {

const std::string kDefaultBanner = " 这里显示节日和假日；右键点日期选“添加提醒…”，记下生日和纪念日";

namespace {

// Where the UTF-8 character at byte position i ends.
size_t CharEnd(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(s.size(), i + length);
}

// "16:27": a moment's hour and minute, the seconds cut off as almanacs print term moments.
std::string MinuteText(DateSerial instant) {
    const TimeOfDay time = SplitTime(instant);
    const auto two = [](int n) { return n < 10 ? "0" + IntegerText(n) : IntegerText(n); };
    return two(time.Hour) + ":" + two(time.Minute);
}

constexpr int64_t kMsPerHour = 3600000;
constexpr int kPeriods = 12;

} // namespace

std::string_view Characters(std::string_view s, size_t first, size_t count) {
    size_t begin = 0;
    for (size_t n = 0; n < first && begin < s.size(); ++n)
        begin = CharEnd(s, begin);
    size_t end = begin;
    for (size_t n = 0; n < count && end < s.size(); ++n)
        end = CharEnd(s, end);
    return s.substr(begin, end - begin);
}

std::string TermNoteHint(int32_t lunarMonth) {
    std::string hint = "[农历]";
    const int32_t month = lunarMonth < 0 ? -lunarMonth : lunarMonth;
    if (month >= 1 && month <= 12)
        hint += MonthTermNotes[month - 1];
    return hint;
}

std::string GregorianDateLine(int32_t year, int32_t month, int32_t day) {
    return "公历: " + IntegerText(year) + "年 " + IntegerText(month) + "月 " + IntegerText(day) +
           "日";
}

std::string LunarDateLine(DateSerial d, int32_t cnYear, int32_t cnMonth, int32_t cnDay) {
    std::string line = "农历: ";
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    if (!lunar)
        return line; // no lunar data for this date: no label, names or numbers
    line += CyclicLabel(YearCycleNumber(cnYear)) + " " + LunarMonthNameOf(*lunar) +
            LunarDayNameOf(*lunar) + " " + SolarTermNameOfDate(d) + "[" + IntegerText(cnYear) +
            " " + IntegerText(cnMonth) + " " + IntegerText(cnDay) + "]";
    return line;
}

std::string GanZiLine(const PillarIndices& p, int period) {
    return StemBranchOf(p.Year) + " " + StemBranchOf(p.Month) + " " + StemBranchOf(p.Day) + " " +
           StemBranchOf(PeriodCycleNumber(p.Day, period)) + " (" + VoidBranchesOf(p.Day) + " 空)";
}

DateSerial PeriodStart(DateSerial d, int period) {
    return ShiftByMilliseconds(DayStartOf(d), (2 * int64_t{period} - 1) * kMsPerHour);
}

PillarIndices PeriodPillars(DateSerial d, int period) {
    PillarIndices atStart;
    ComputePillars(atStart, PeriodStart(d, period));
    PillarIndices ofDay;
    ComputePillars(ofDay, DayStartOf(d));
    return {atStart.Year, atStart.Month, ofDay.Day};
}

std::string TermChangeNote(DateSerial d, int period) {
    if (period < 0 || period >= kPeriods)
        return {};
    const DateSerial start = PeriodStart(d, period);
    const DateSerial end = PeriodStart(d, period + 1);
    // Only 子时 reaches into another day, and so perhaps into another month: the opening terms
    // of the months of both ends are all that can fall inside.
    const CivilDate first = SplitDate(start);
    const CivilDate last = SplitDate(end);
    for (const CivilDate& date : {first, last}) {
        if (date.Month == 0)
            continue;
        const int32_t k = 2 * (date.Month - 1);
        const DateSerial instant = SolarTermInstant(date.Year, k);
        if (instant > start && instant < end)
            return std::string(SolarTermNames[k]) + " " + MinuteText(instant) + " 交节";
    }
    return {};
}

std::string PeriodGanZiLine(DateSerial d, int period, std::string_view note) {
    std::string line = GanZiLine(PeriodPillars(d, period), period);
    if (const std::string termNote = TermChangeNote(d, period); !termNote.empty())
        line += " " + termNote;
    else if (!note.empty())
        line += " " + std::string(note);
    return line;
}

bool ShowsNextDaysFirstPeriod(DateSerial now, DateSerial selected, int period) {
    return period == 0 && PeriodOpensNextDay(SplitTime(now).Hour) &&
           DayStartOf(selected) == DayStartOf(now) + 1;
}

std::string TermMomentsLine(int32_t year, int32_t month) {
    // The mean moments of other years are hours off: no minutes for them.
    if (month < 1 || month > 12 || year < kFirstTrueTermYear || year > kLastTrueTermYear)
        return {};
    std::string line;
    const auto add = [&line](std::string item) { line += line.empty() ? item : " · " + item; };
    const auto dayText = [](const CivilDate& date) {
        return IntegerText(date.Month) + "月" + IntegerText(date.Day) + "日";
    };
    for (const int32_t k : {2 * (month - 1), 2 * (month - 1) + 1}) {
        const DateSerial instant = SolarTermInstant(year, k);
        add(std::string(SolarTermNames[k]) + " " + dayText(SplitDate(instant)) + " " +
            MinuteText(instant) + (TermDayMayBeOff(year, k) ? std::string(kMayBeOneOff) : ""));
    }
    DateSerial first = 0;
    if (TryEncodeDatePart(year, month, 1, first)) {
        const int32_t days = GregorianMonthLengths[LeapYearTest(year)][month - 1];
        for (DateSerial d = first; d < first + days; ++d)
            if (MonthStartMayBeOff(d))
                add(LunarMonthDayNameOfDate(d) + " " + dayText(SplitDate(d)) +
                    std::string(kMayBeOneOff));
    }
    return "北京时间 " + line;
}

std::string TermMomentText(DateSerial d) {
    const int32_t k = SolarTermOfDate(d);
    const int32_t year = SplitDate(d).Year;
    // As in TermMomentsLine: no minutes for the mean moments.
    if (k < 0 || year < kFirstTrueTermYear || year > kLastTrueTermYear)
        return {};
    return std::string(SolarTermNames[k]) + " " + MinuteText(SolarTermInstant(year, k)) +
           (TermDayMayBeOff(year, k) ? std::string(kMayBeOneOff) : "");
}

void AddFestivals(DateSerial d, std::string& hint, std::string& caption) {
    if (const std::string g = GregorianFestivalOf(d); !g.empty()) {
        hint += std::string(kHintBreak) + "[公历]" + g;
        caption = g;
    }
    if (const std::string l = LunarFestivalOf(d); !l.empty()) {
        hint += std::string(kHintBreak) + "[农历]" + l;
        caption += " " + l;
    }
    if (caption.empty())
        caption = kDefaultBanner;
}

std::string AboutText(std::string_view version) {
    return "     Lunisol\r\n" + std::string(11, ' ') + "V" + std::string(version) + "\r\r\n" +
           std::string(kAboutSentence) + "\r\r\n" + std::string(kCopyrightLine) + "\r\r\r\n" +
           std::string(kEmailLine) + "\r\n" + std::string(kWebLine);
}

std::vector<std::string> LunarMonthItems(int32_t lunarYear) {
    const int32_t leap = LeapMonthOf(lunarYear);
    std::vector<std::string> items;
    for (int32_t i = 1; i <= 12; ++i) {
        const std::string name(NLMonthNames[i - 1]);
        items.push_back(name + std::string(MonthText));
        if (i == leap)
            items.push_back(std::string(LeapText) + name);
    }
    return items;
}

std::vector<std::string> LunarDayItems(int32_t n) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(NLDayNames.size()); ++i)
        items.emplace_back(NLDayNames[i]);
    return items;
}

int32_t LunarMonthOfItem(std::string_view text) {
    const bool leap = Characters(text, 0, 1) == LeapText;
    const std::string_view name = Characters(text, leap ? 1 : 0, 1);
    for (int32_t i = 1; i <= 12; ++i)
        if (name == NLMonthNames[i - 1])
            return leap ? -i : i;
    return 0;
}

} // namespace lunisol
