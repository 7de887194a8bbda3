#include "calendar/Translate.h"
#include "cli/EventList.h"

#include "calendar/DateCn.h"
#include "events/ChineseRule.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace lunisol::cli {

namespace {

constexpr std::string_view kRepeatNames[] = {"none", "yearly-lunar", "yearly-gregorian",
                                             "monthly-lunar"};
constexpr std::string_view kSkipNames[] = {"backward", "forward", "omit"};
constexpr std::string_view kCountNames[] = {"none", "birthday", "anniversary"};

std::string Two(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// «2027-09-14T09:30», local time: a minute counted from the midnight that begins `day`.
std::string LocalMinuteText(CalendarDay day, int32_t minute) {
    return DateText(day + minute / 1440) + "T" + Two(minute % 1440 / 60) + ":" + Two(minute % 60);
}

} // namespace

events::FolderContent ReadEvents(const std::string& folder, bool named, Diagnostics& diagnostics,
                                 std::optional<events::DayRange> days) {
    if (folder.empty())
        throw FileError(Tr("no events folder: neither XDG_DATA_HOME nor HOME is an absolute "
                           "path (give one with --dir)"));
    struct stat info {};
    if (named && ::stat(folder.c_str(), &info) != 0)
        throw FileError(Fill(Tr("%1: no such folder"), {folder}));
    // The window's guard too: a file that ended a reading is skipped by both until it changes.
    events::TReadGuard guard(events::TReadGuard::DefaultFolder());
    events::FolderContent content =
        events::ReadEventFolder(folder, &guard, events::ParseEventFile, days);
    for (const events::FileProblem& problem : content.Problems) {
        if (problem.Path == folder)
            throw FileError(Fill(Tr("cannot read the folder: %1 (%2)"), {folder, problem.Why}));
        // A file read but no event carries the hash of its content; one not read at all, none.
        if (problem.Hash == 0)
            diagnostics.Status = 2;
        diagnostics.Lines +=
            Fill(Tr("cannot read the file: %1 (%2)"), {problem.Path, problem.Why}) + "\n";
    }
    return content;
}

std::string EventFolderOf(const ParsedArguments& arguments, const std::string& fallback) {
    const auto dir = arguments.Value("--dir");
    if (dir && dir->empty())
        throw UsageError(Tr("option '--dir' needs a folder name"));
    return dir.value_or(fallback);
}

std::string OneLineTitle(std::string_view title) {
    std::string line(title);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return line;
}

std::string OccurrenceLine(const Occurrence& occurrence) {
    return DateText(occurrence.Day) + "\t" + OneLineTitle(occurrence.Event->Uid) + "\t" +
           OneLineTitle(events::WithClockTimes(occurrence.Time, occurrence.Event->Model.Title)) +
           "\n";
}

nlohmann::ordered_json OccurrenceJson(const Occurrence& occurrence) {
    using json = nlohmann::ordered_json;
    const events::EventRecord& e = *occurrence.Event;
    const events::Event& m = e.Model;
    json out;
    out["date"] = DateText(occurrence.Day);
    out["uid"] = e.Uid;
    out["title"] = m.Title;
    out["note"] = m.Note;
    const std::optional<LunarDate> lunar = LunarDateOf(occurrence.Day);
    out["lunar_date"] = lunar ? json("农历" + LunarDateTextOf(*lunar)) : json(nullptr);
    json date{{"calendar", m.Date.Lunar ? "lunar" : "gregorian"},
              {"year", m.Date.Year},
              {"month", m.Date.Month},
              {"day", m.Date.Day}};
    if (m.Date.Lunar)
        date["leap"] = m.Date.Leap;
    out["first"] = date;
    out["first_date"] = DateText(e.Start);
    out["repeat"] = kRepeatNames[static_cast<int>(m.Repetition)];
    // The lunar rule: a standard RRULE of another client's, else the one of our own property.
    const auto rule = e.Rule ? e.Rule : events::RuleOfEvent(m);
    out["rule"] = rule ? json(events::FormatChineseRule(*rule)) : json(nullptr);
    out["skip"] = kSkipNames[static_cast<int>(m.SkipRule)];
    out["leap_and_regular"] = m.LeapAndRegular;
    out["month_days"] = m.MonthDays;
    out["reminder"] =
        m.Remind.On ? json{{"days_before", m.Remind.DaysBefore},
                           {"time", Two(m.Remind.Minute / 60) + ":" + Two(m.Remind.Minute % 60)}}
                    : json(nullptr);
    out["count_years"] = kCountNames[static_cast<int>(m.Count)];
    out["timed"] = e.Timed;
    // A timed occurrence's local start and end (null without one); null for an all-day one.
    const auto& time = occurrence.Time;
    out["start"] = time ? json(LocalMinuteText(occurrence.Day, time->Start)) : json(nullptr);
    out["end"] =
        time && time->End >= 0 ? json(LocalMinuteText(occurrence.Day, time->End)) : json(nullptr);
    out["read_only"] = e.ReadOnly;
    out["read_only_why"] = e.ReadOnly ? json(e.ReadOnlyWhy.English) : json(nullptr);
    out["dates_differ_from_rule"] = e.DatesDifferFromRule;
    out["file"] = e.Path;
    return out;
}

} // namespace lunisol::cli
