#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"
#include "calendar/RegularFile.h"
#include "events/EventFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// When the reminders fall, on the wall clock. The window's timer asks PlanReminders at its
// start, at each Next moment, after the folder changed and whenever the clock may have jumped
// (resume, time-zone change, a timer that woke late): the plan depends only on the local time
// now and on which reminders were shown, so none fires twice and a jump fires what came due.
namespace lunisol::events {

// A reminder that came due while the program was not running is still shown within this.
inline constexpr int32_t kMissedWindowDays = 7;

// The state file: $XDG_STATE_HOME/lunisol/reminders-shown (~/.local/state/...); empty when
// neither XDG_STATE_HOME nor HOME is an absolute path.
std::string ReminderStatePath(const std::string& home, const std::string& stateHome);

// A stable name for one occurrence's reminder: "<YYYYMMDD> <UID>" (the file's path where the
// event has no UID).
std::string ReminderKey(const EventRecord& event, CalendarDay day);

// The name of one alarm of a timed event: "<YYYYMMDD of the alarm> <UID> @<YYYYMMDD>T<HHMM of
// the occurrence> #<alarm>.<repeat>", so that each alarm of each occurrence is told once.
std::string AlarmKey(const EventRecord& event, CalendarDay alarmDay,
                     const DayOccurrence& occurrence, std::size_t alarm, int32_t repeat);

// Which reminders have been shown, kept across runs in a small file written atomically.
// One line per reminder: "<YYYYMMDD> <UID>" or an AlarmKey; unreadable lines are dropped.
class TShownReminders {
public:
    // Nothing shown when the file does not exist; a file that cannot be read goes to `errors`
    // and counts as empty, and one with lines not in that form goes to `errors` in one line
    // (the others are taken). The file is left as it is.
    static TShownReminders Load(const std::string& path, const ErrorSink& errors);
    bool Contains(const std::string& key) const { return FKeys.count(key) > 0; }
    void Add(const std::string& key) { FKeys.insert(key); }
    // Writes the file atomically (making its folder), leaving out occurrences more than
    // kMissedWindowDays + kMaxDaysBefore + 1 days before `today`; why it failed, or empty.
    std::string Save(const std::string& path, CalendarDay today) const;
    std::size_t Size() const { return FKeys.size(); }

private:
    std::set<std::string> FKeys;
};

struct DueReminder {
    std::size_t Event = 0;          // index into the events given
    CalendarDay Day;                // the occurrence's day
    DateSerial Moment = 0;          // local time the reminder was for
    bool Missed = false;            // it came due before the program ran (show «已错过»)
    std::string Key;                // to Add once shown
    std::optional<ClockTimes> Time; // a timed occurrence's local times
};

struct ReminderPlan {
    std::vector<DueReminder> Due;   // by moment; not yet shown, due within kMissedWindowDays
    std::optional<DateSerial> Next; // the first moment after `now`, if any within 400 days
};

// `now` and `runningSince` are local times (DateSerial with the time of day); a reminder due
// before `runningSince` is a missed one. An all-day event reminds as its Model says, a timed
// one at each of its Alarms: before or after each occurrence's start or end, with its repeats,
// or once at an absolute moment (for the event's first occurrence).
ReminderPlan PlanReminders(const std::vector<EventRecord>& events, DateSerial now,
                           DateSerial runningSince, const TShownReminders& shown);

} // namespace lunisol::events
