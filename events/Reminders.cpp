#include "events/Reminders.h"

#include "calendar/Translate.h"
#include "calendar/AtomicFile.h"
#include "events/CompactDate.h"
#include "events/ReadGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace lunisol::events {

namespace {

constexpr std::size_t kMaxStateBytes = 1024 * 1024;
constexpr int32_t kLookAheadDays = 400;

// The day of a wall-clock moment (after day 0, so its integral part).
CalendarDay DayOfMoment(DateSerial moment) {
    return CalendarDay{static_cast<int32_t>(std::floor(moment))};
}

// The local time of a moment.
std::optional<DateSerial> LocalTimeOf(std::time_t moment) {
    std::tm local{};
    DateSerial day = 0;
    if (!localtime_r(&moment, &local) ||
        !TryEncodeDatePart(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, day))
        return std::nullopt;
    return day + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

// A reminder at its moment: the next one to wait for, or due unless shown (its key is made only
// then, as most lie ahead).
template <typename MakeKey>
void Consider(ReminderPlan& plan, DueReminder due, DateSerial now, DateSerial runningSince,
              const TShownReminders& shown, MakeKey makeKey) {
    if (due.Moment > now) {
        if (!plan.Next || due.Moment < *plan.Next)
            plan.Next = due.Moment;
        return;
    }
    if (due.Moment <= now - kMissedWindowDays)
        return;
    due.Key = makeKey();
    if (shown.Contains(due.Key))
        return;
    due.Missed = due.Moment < runningSince;
    plan.Due.push_back(std::move(due));
}

// The alarms of a timed event that lie within the missed window or the look-ahead.
void PlanAlarms(const std::vector<EventRecord>& events, std::size_t i, DateSerial now,
                DateSerial runningSince, const TShownReminders& shown, ReminderPlan& plan) {
    const EventRecord& event = events[i];
    const CalendarDay today = DayOfMoment(now);
    const auto at = [&](std::size_t alarm, int32_t repeat, const DayOccurrence& o,
                        DateSerial moment) {
        if (moment > now + kLookAheadDays)
            return;
        Consider(plan, DueReminder{i, o.Day, moment, false, {}, o.Time}, now, runningSince, shown,
                 [&] { return AlarmKey(event, DayOfMoment(moment), o, alarm, repeat); });
    };
    // An absolute trigger tells of the event's first occurrence.
    DayOccurrence first{event.Start, std::nullopt};
    if (event.First.Timed) {
        const int64_t midnight = int64_t{event.Start.Number()} * 1440;
        first.Time = ClockTimes{static_cast<int32_t>(event.First.Start - midnight),
                                event.First.End >= event.First.Start
                                    ? static_cast<int32_t>(event.First.End - midnight)
                                    : -1};
    }
    // How far the relative alarms lie before an occurrence's start and after it (repeats and
    // the length included), in whole days.
    bool relative = false;
    int64_t before = 0, after = 0;
    for (std::size_t a = 0; a < event.Alarms.size(); ++a) {
        const EventAlarm& alarm = event.Alarms[a];
        if (alarm.At) {
            if (const auto moment = LocalTimeOf(*alarm.At))
                for (int32_t r = 0; r <= alarm.Repeat; ++r)
                    at(a, r, first, *moment + double(r) * alarm.Every / 86400.0);
            continue;
        }
        relative = true;
        const int64_t from = alarm.FromEnd ? std::max<int64_t>(event.LengthSeconds, 0) : 0;
        before = std::max<int64_t>(before, -(from + alarm.Offset));
        after = std::max<int64_t>(after, from + alarm.Offset + int64_t{alarm.Repeat} * alarm.Every);
    }
    if (!relative)
        return;
    const auto days = [](int64_t seconds) { return static_cast<int32_t>(seconds / 86400) + 1; };
    const auto alarmsOf = [&](const DayOccurrence& o) {
        if (!o.Time)
            return;
        const DateSerial start = o.Day.Start() + o.Time->Start / 1440.0;
        const DateSerial end = o.Time->End >= 0 ? o.Day.Start() + o.Time->End / 1440.0 : start;
        for (std::size_t a = 0; a < event.Alarms.size(); ++a) {
            const EventAlarm& alarm = event.Alarms[a];
            if (alarm.At)
                continue;
            for (int32_t r = 0; r <= alarm.Repeat; ++r)
                at(a, r, o,
                   (alarm.FromEnd ? end : start) +
                       (alarm.Offset + double(r) * alarm.Every) / 86400.0);
        }
    };
    // The occurrences whose alarms may be due (within the missed window) or come within a day,
    // then the first two after them, whose alarms all lie ahead: what the timer waits for.
    // The occurrences whose alarms may be due (within the missed window) or come within a day,
    // then the first two after them, whose alarms all lie ahead: what the timer waits for.
    // Two short expansions, as libical's iterator costs by the step.
    const CalendarDay soon = today + days(before);
    for (const DayOccurrence& o : event.Times(today - kMissedWindowDays - days(after), soon))
        alarmsOf(o);
    for (const DayOccurrence& o : event.Times(soon + 1, soon + kLookAheadDays, 2))
        alarmsOf(o);
}

} // namespace

std::string ReminderStatePath(const std::string& home, const std::string& stateHome) {
    const std::string folder = StateFolderPath(home, stateHome);
    return folder.empty() ? folder : folder + "/reminders-shown";
}

std::string ReminderKey(const EventRecord& event, CalendarDay day) {
    std::string who = event.Uid.empty() ? event.Path : event.Uid;
    // One line per key in the state file.
    std::replace_if(
        who.begin(), who.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return CompactDate(day) + " " + who;
}

std::string AlarmKey(const EventRecord& event, CalendarDay alarmDay,
                     const DayOccurrence& occurrence, std::size_t alarm, int32_t repeat) {
    const int32_t minute = occurrence.Time ? occurrence.Time->Start : 0;
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d%02d", static_cast<int>(minute / 60 % 100),
                  static_cast<int>(minute % 60));
    std::string key = ReminderKey(event, alarmDay);
    return key + " @" + CompactDate(occurrence.Day) + "T" + clock + " #" + std::to_string(alarm) +
           "." + std::to_string(repeat);
}

TShownReminders TShownReminders::Load(const std::string& path, const ErrorSink& errors) {
    TShownReminders shown;
    const auto content = ReadRegularFile(
        path, kMaxStateBytes, [&](const std::string& why) { errors(path + ": " + why); });
    if (!content)
        return shown;
    if (content->size() > kMaxStateBytes) {
        errors(Fill(Tr("%1: larger than 1 MB, taken as no reminder shown (the file is written "
                       "anew when a reminder is told)"),
                    {path}));
        return shown;
    }
    std::istringstream lines(*content);
    std::size_t number = 0, bad = 0, firstBad = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.size() > 9 && line[8] == ' ' && DayOfCompact(std::string_view(line).substr(0, 8)))
            shown.Add(line);
        else if (!line.empty() && bad++ == 0)
            firstBad = number;
    }
    // Damaged (a disk fault, a hand edit): said once, and the file stays as it is until the
    // next reminder writes it.
    if (bad > 0)
        errors(bad == 1 ? Fill(Tr("%1: line %2 is no shown reminder (\"YYYYMMDD UID\"), left out "
                                  "(the file is written anew when a reminder is told)"),
                               {path, std::to_string(firstBad)})
                        : Fill(Tr("%1: %2 lines, the first line %3, are no shown reminder "
                                  "(\"YYYYMMDD UID\"), left out (the file is written anew when "
                                  "a reminder is told)"),
                               {path, std::to_string(bad), std::to_string(firstBad)}));
    return shown;
}

std::string TShownReminders::Save(const std::string& path, CalendarDay today) const {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return Fill(Tr("not an absolute path: %1"), {path});
    std::error_code made;
    std::filesystem::create_directories(path.substr(0, slash), made);
    if (made)
        return path.substr(0, slash) + ": " + made.message();
    const CalendarDay oldest = today - kMissedWindowDays - kMaxDaysBefore - 1;
    std::string text;
    for (const std::string& key : FKeys)
        if (const auto day = DayOfCompact(std::string_view(key).substr(0, 8));
            day && *day >= oldest)
            text += key + "\n";
    return WriteFileAtomically(path, text, 0600);
}

ReminderPlan PlanReminders(const std::vector<EventRecord>& events, DateSerial now,
                           DateSerial runningSince, const TShownReminders& shown) {
    ReminderPlan plan;
    const CalendarDay today = DayOfMoment(now);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].Timed) {
            PlanAlarms(events, i, now, runningSince, shown, plan);
            continue;
        }
        const Reminder& r = events[i].Model.Remind;
        if (!r.On)
            continue;
        // Occurrences whose reminder lies within the missed window or the look-ahead.
        for (const CalendarDay day : events[i].Occurrences(today - kMissedWindowDays - 1,
                                                           today + r.DaysBefore + kLookAheadDays)) {
            const DateSerial moment = (day - r.DaysBefore).Start() + r.Minute / 1440.0;
            Consider(plan, DueReminder{i, day, moment, false, {}, std::nullopt}, now, runningSince,
                     shown, [&] { return ReminderKey(events[i], day); });
        }
    }
    std::sort(plan.Due.begin(), plan.Due.end(),
              [](const DueReminder& a, const DueReminder& b) { return a.Moment < b.Moment; });
    return plan;
}

} // namespace lunisol::events
