#include "app/events/ReminderClock.h"

#include "app/events/EventBook.h"
#include "calendar/DateServices.h"
#include "events/WorkdayReminders.h"
#include "texts/ReminderTexts.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace lunisol::events;

namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void ToStandardError(const std::string& message) {
    std::fprintf(stderr, "lunisol: %s\n", message.c_str());
}

} // namespace

TReminderClock::TReminderClock(const TEventBook* book, QObject* parent)
    : TReminderClock(book,
                     ReminderStatePath(FromEnvironment("HOME"), FromEnvironment("XDG_STATE_HOME")),
                     parent) {}

TReminderClock::TReminderClock(const TEventBook* book, std::string statePath, QObject* parent)
    : QObject(parent), FBook(book), FStatePath(std::move(statePath)),
      FLock(FStatePath.empty() ? std::string() : FStatePath + ".lock"),
      FRunningSince(lunisol::CurrentDateTime()) {
    // The first instance to start holds the lock from its start.
    TakeTurn();
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::CoarseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TReminderClock::Replan);
}

void TReminderClock::SetWorkdayReminders(bool on) {
    if (on == FWorkdays)
        return;
    FWorkdays = on;
    Replan();
}

// Without a state file there is nothing to share, and no lock either. A lock that cannot be
// had at all (a state folder that cannot be written) leaves the reminders told by each
// instance rather than by none.
bool TReminderClock::TakeTurn() {
    FReminding = true;
    if (!FStatePath.empty() && !FLock.Held()) {
        std::error_code made;
        std::filesystem::create_directories(std::filesystem::path(FStatePath).parent_path(), made);
        std::string why;
        const lunisol::TFileLock::Result result = FLock.TryTake(&why);
        FReminding = result != lunisol::TFileLock::Result::TakenElsewhere;
        if (result == lunisol::TFileLock::Result::Failed && !FLockFailed) {
            FLockFailed = true;
            ToStandardError(why + "; reminders are told without it");
        }
    }
    // What the instance that reminded until now told is in the file.
    if (FReminding && !FLoaded && !FStatePath.empty()) {
        FShown = TShownReminders::Load(FStatePath, ToStandardError);
        FLoaded = true;
    }
    return FReminding;
}

void TReminderClock::Replan() {
    const bool reminding = TakeTurn();
    const lunisol::DateSerial now = lunisol::CurrentDateTime();
    const std::optional<lunisol::CalendarDay> found = lunisol::CalendarDay::Of(std::floor(now));
    if (!found) {
        FTimer.start(kLongestWaitMs); // a clock set outside the calendar: look again later
        return;
    }
    const lunisol::CalendarDay today = *found;
    // An event not there at the last look came since: a reminder due just before this look
    // is still told, as it would have been at its moment.
    if (FBook->HasRead())
        FSeen.Note(FBook->Events(), std::min(FLastLook, now));
    FLastLook = now;
    ReminderPlan plan = PlanReminders(FBook->Events(), now, FRunningSince, FShown);
    if (!reminding)
        plan.Due.clear(); // the holder tells them
    for (const DueReminder& due : plan.Due) {
        const EventRecord& event = FBook->Events()[due.Event];
        FShown.Add(due.Key);
        if (due.Moment < FSeen.Since(event))
            continue; // due before the event came: no news, and not told at the next start
        emit Remind(
            QString::fromStdString(WithClockTimes(due.Time, ReminderSummary(event, due.Day))),
            QString::fromStdString(ReminderBody(due.Day, today, due.Missed)), due.Day);
    }
    bool told = !plan.Due.empty();
    if (FWorkdays) {
        // Only days still to come: a make-up day that has passed needs no word.
        const std::vector<EventRecord> workdays = WorkdayReminderEvents(today, today + 400);
        ReminderPlan more = PlanReminders(workdays, now, FRunningSince, FShown);
        if (!reminding)
            more.Due.clear();
        for (const DueReminder& due : more.Due) {
            FShown.Add(due.Key);
            emit Remind(QString::fromStdString(WorkdayReminderSummary(due.Day, today)),
                        QString::fromStdString(WorkdayReminderBody(due.Day, due.Missed)), due.Day);
        }
        told = told || !more.Due.empty();
        if (more.Next && (!plan.Next || *more.Next < *plan.Next))
            plan.Next = more.Next;
    }
    if (told && !FStatePath.empty())
        if (const std::string why = FShown.Save(FStatePath, today); !why.empty())
            ToStandardError("the reminders' state: " + why);
    // The wall clock may jump: never wait longer than a minute before looking again.
    int wait = kLongestWaitMs;
    if (plan.Next)
        wait = static_cast<int>(
            std::clamp((*plan.Next - now) * 86'400'000.0 + 50, 0.0, double(kLongestWaitMs)));
    FTimer.start(wait);
}
