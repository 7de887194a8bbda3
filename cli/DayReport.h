#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"
#include "calendar/Sexagenary.h"
#include "cli/EventList.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// What the window shows about a day, for `day` and `bar`: composed by the window's own texts.
namespace lunisol::cli {

struct DayReport {
    CalendarDay Day;
    DateSerial Moment = 0; // the minute whose pillars are given
    CalendarDay PillarDay; // the day whose period holds that minute (the next one after 23:00)
    int Period = 0;        // 0 = 子时 .. 11 = 亥时
    bool NextDayPeriod = false;
    PillarIndices Pillars;
    std::vector<std::string> Lines; // the day's lines, as the window words them
    std::vector<Occurrence> Events; // the day's events (pointing into the folder's content)
};

// The report on the day of `moment` with the pillars of that minute. From 23:00 the minute
// belongs to the next day's 子时, as in the window (but not past the tables' last day). The
// day's events, where a folder's content is given, close the lines («[提醒] 妈妈 七十大寿»).
DayReport ReportOn(DateSerial moment, const events::FolderContent* events = nullptr);

// The content of the context's folder for `day` and `bar`, which show the events of the day
// where there is a folder; its bad files go to the diagnostics.
struct Context;
events::FolderContent DayEvents(const Context& context, DateSerial day, Diagnostics& diagnostics);

// The minute whose pillars a day shows when none is given: the present one for today, the
// first of the day's first period otherwise (子时, from 23:00 of the day before).
DateSerial DefaultMoment(DateSerial day, DateSerial now);

// The lines, one per line.
std::string DayText(const DayReport& report);
// The same as one JSON object; the manual page lists its fields.
nlohmann::ordered_json DayJson(const DayReport& report);

} // namespace lunisol::cli
