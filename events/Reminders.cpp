#include "events/Reminders.h"

#include "calendar/AtomicFile.h"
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

std::string Compact(int32_t day) {
    const CivilDate c = SplitDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", c.Year, c.Month, c.Day);
    return text;
}

std::optional<int32_t> DayOfCompact(std::string_view s) {
    if (s.size() != 8 || s.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int y = std::stoi(std::string(s.substr(0, 4)));
    const int m = std::stoi(std::string(s.substr(4, 2)));
    const int d = std::stoi(std::string(s.substr(6, 2)));
    DateSerial day = 0;
    if (!TryEncodeDatePart(y, m, d, day))
        return std::nullopt;
    return static_cast<int32_t>(day);
}

} // namespace

std::string ReminderStatePath(const std::string& home, const std::string& stateHome) {
    const std::string folder = StateFolderPath(home, stateHome);
    return folder.empty() ? folder : folder + "/reminders-shown";
}

std::string ReminderKey(const EventRecord& event, int32_t day) {
    std::string who = event.Uid.empty() ? event.Path : event.Uid;
    // One line per key in the state file.
    std::replace_if(who.begin(), who.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return Compact(day) + " " + who;
}

TShownReminders TShownReminders::Load(const std::string& path, const ErrorSink& errors) {
    TShownReminders shown;
    const auto content = ReadRegularFile(path, kMaxStateBytes, errors);
    if (!content)
        return shown;
    std::istringstream lines(*content);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 9 && line[8] == ' ' && DayOfCompact(std::string_view(line).substr(0, 8)))
            shown.Add(line);
    return shown;
}

std::string TShownReminders::Save(const std::string& path, int32_t today) const {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return path + ": not an absolute path";
    std::error_code made;
    std::filesystem::create_directories(path.substr(0, slash), made);
    if (made)
        return path.substr(0, slash) + ": " + made.message();
    const int32_t oldest = today - kMissedWindowDays - kMaxDaysBefore - 1;
    std::string text;
    for (const std::string& key : FKeys)
        if (const auto day = DayOfCompact(std::string_view(key).substr(0, 8)); day && *day >= oldest)
            text += key + "\n";
    return WriteFileAtomically(path, text, 0600);
}

ReminderPlan PlanReminders(const std::vector<EventRecord>& events, DateSerial now,
                           DateSerial runningSince, const TShownReminders& shown) {
    ReminderPlan plan;
    const auto today = static_cast<int32_t>(std::floor(now));
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Reminder& r = events[i].Model.Remind;
        if (!r.On || events[i].Timed)
            continue;
        // Occurrences whose reminder lies within the missed window or the look-ahead.
        for (const int32_t day : events[i].Occurrences(today - kMissedWindowDays - 1,
                                                       today + r.DaysBefore + kLookAheadDays)) {
            const DateSerial moment = day - r.DaysBefore + r.Minute / 1440.0;
            if (moment > now) {
                if (!plan.Next || moment < *plan.Next)
                    plan.Next = moment;
                continue;
            }
            if (moment <= now - kMissedWindowDays)
                continue;
            std::string key = ReminderKey(events[i], day);
            if (shown.Contains(key))
                continue;
            plan.Due.push_back({i, day, moment, moment < runningSince, std::move(key)});
        }
    }
    std::sort(plan.Due.begin(), plan.Due.end(),
              [](const DueReminder& a, const DueReminder& b) { return a.Moment < b.Moment; });
    return plan;
}

} // namespace lunisol::events
