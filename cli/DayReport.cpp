#include "cli/DayReport.h"

#include "calendar/DateCn.h"
#include "calendar/DoubtfulDays.h"
#include "calendar/Festivals.h"
#include "calendar/Holidays.h"
#include "calendar/SolarTerms.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "texts/CellSpeech.h"
#include "texts/HolidayTexts.h"
#include "texts/PanelTexts.h"
#include "texts/ReminderTexts.h"
#include "texts/TrayTexts.h"

#include <nlohmann/json.hpp>

namespace lunisol::cli {

namespace {

// The hint's lines as the window breaks them.
std::vector<std::string> HintLines(const std::string& hint) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= hint.size()) {
        const size_t end = std::min(hint.find(kHintBreak, start), hint.size());
        if (end > start)
            lines.push_back(hint.substr(start, end - start));
        start = end + kHintBreak.size();
    }
    return lines;
}

constexpr std::string_view kBeijingTime = " (北京时间)";
// An event's line, as the window's hint marks it.
constexpr std::string_view kEventMark = "[提醒] ";

} // namespace

DateSerial DefaultMoment(DateSerial day, DateSerial now) {
    return DayStartOf(day) == DayStartOf(now) ? now : DayStartOf(day);
}

DayReport ReportOn(DateSerial moment, const events::FolderContent* events) {
    DayReport report;
    report.Moment = moment;
    report.Day = *CalendarDay::Of(moment); // the commands keep their moments within the calendar
    const int hour = SplitTime(moment).Hour;
    report.Period = PeriodOfHour(hour);
    report.PillarDay = report.Day;
    // As in the window: 23:00 on the tables' last day stays on it.
    if (PeriodOpensNextDay(hour) && (report.Day + 1).Date().Year <= kLastLunarTableYear) {
        report.PillarDay = report.Day + 1;
        report.NextDayPeriod = true;
    }
    report.Pillars = PeriodPillars(report.PillarDay.Start(), report.Period);

    const DateSerial d = report.Day.Start();
    const CivilDate date = SplitDate(d);
    report.Lines.push_back(GregorianDateLine(date.Year, date.Month, date.Day) + " " +
                           std::string(kSpokenWeekdays[WeekdayOf(d) - 1]));
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    report.Lines.push_back(lunar ? LunarDateLine(d, lunar->Year, SignedMonth(*lunar), lunar->Day)
                                 : LunarDateLine(d, date.Year, 0, 0));
    report.Lines.push_back("干支: " +
                           PeriodGanZiLine(report.PillarDay.Start(), report.Period,
                                           report.NextDayPeriod ? kNextDayPeriodNote : ""));
    if (const std::string term = TermMomentText(d); !term.empty())
        report.Lines.push_back("节气: " + term + std::string(kBeijingTime));
    std::string hint;
    std::string caption;
    AddFestivals(d, hint, caption);
    AddHoliday(d, hint, caption);
    for (std::string& line : HintLines(hint))
        report.Lines.push_back(std::move(line));
    if (events != nullptr) {
        report.Events = OccurrencesIn(*events, report.Day, report.Day);
        for (const Occurrence& o : report.Events)
            report.Lines.push_back(std::string(kEventMark) +
                                   OneLineTitle(events::WithClockTimes(
                                       o.Time, events::ReminderSummary(*o.Event, o.Day))));
    }
    return report;
}

events::FolderContent DayEvents(const Context& context, DateSerial day, Diagnostics& diagnostics) {
    if (context.EventFolder.empty())
        return {};
    // One day asked: the files of other days need no parsing.
    const CalendarDay only = *CalendarDay::Of(day);
    return ReadEvents(context.EventFolder, false, diagnostics, events::DayRange{only, only});
}

std::string DayText(const DayReport& report) {
    std::string text;
    for (const std::string& line : report.Lines)
        text += line + "\n";
    return text;
}

nlohmann::ordered_json DayJson(const DayReport& report) {
    using json = nlohmann::ordered_json;
    const DateSerial d = report.Day.Start();
    json out;
    out["date"] = DateText(d);
    out["weekday"] = kSpokenWeekdays[WeekdayOf(d) - 1];
    out["minute"] = MinuteText(report.Moment);

    if (const std::optional<LunarDate> lunar = LunarDateOf(d)) {
        out["lunar"] = {{"year", lunar->Year},
                        {"month", lunar->Month},
                        {"leap", lunar->IsLeap},
                        {"day", lunar->Day},
                        {"month_name", LunarMonthInDateOf(*lunar)},
                        {"day_name", LunarDayNameOf(*lunar)},
                        {"year_name", CyclicLabel(YearCycleNumber(lunar->Year))}};
    } else {
        out["lunar"] = nullptr;
    }

    const PillarIndices& p = report.Pillars;
    out["pillars"] = {{"year", StemBranchOf(p.Year)},
                      {"month", StemBranchOf(p.Month)},
                      {"day", StemBranchOf(p.Day)},
                      {"period", StemBranchOf(PeriodCycleNumber(p.Day, report.Period))},
                      {"void", VoidBranchesOf(p.Day)},
                      {"period_name", std::string(EarthlyBranches[report.Period]) + "时"},
                      {"of_date", DateText(report.PillarDay)},
                      {"next_day_period", report.NextDayPeriod}};

    if (const int32_t k = SolarTermOfDate(d); k >= 0) {
        const DateSerial instant = SolarTermInstant(SplitDate(d).Year, k);
        const TimeOfDay t = SplitTime(instant);
        const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        out["term"] = {{"name", SolarTermNames[k]},
                       {"moment", DateText(instant) + "T" + two(t.Hour) + ":" + two(t.Minute) +
                                      ":" + two(t.Second) + "+08:00"},
                       {"day_may_be_one_off", TermDayMayBeOff(SplitDate(d).Year, k)}};
    } else {
        out["term"] = nullptr;
    }

    out["festivals"] = FestivalNamesOf(d);
    if (const auto mark = HolidayOf(d))
        out["holiday"] = {{"name", mark->Name},
                          {"kind", mark->Kind == HolidayKind::Off ? "off" : "work"}};
    else
        out["holiday"] = nullptr;
    out["events"] = json::array();
    for (const Occurrence& o : report.Events)
        out["events"].push_back(OccurrenceJson(o));
    out["lines"] = report.Lines;
    return out;
}

} // namespace lunisol::cli
