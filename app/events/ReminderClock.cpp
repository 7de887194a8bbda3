#include "app/events/ReminderClock.h"

#include "app/events/EventBook.h"
#include "calendar/DateServices.h"
#include "events/ReminderTexts.h"
#include "events/WorkdayReminders.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
      FRunningSince(lunisol::CurrentDateTime()) {
    if (!FStatePath.empty())
        FShown = TShownReminders::Load(FStatePath, ToStandardError);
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

void TReminderClock::Replan() {
    const lunisol::DateSerial now = lunisol::CurrentDateTime();
    const auto today = static_cast<int32_t>(std::floor(now));
    // An event not there at the last look came since: a reminder due just before this look
    // is still told, as it would have been at its moment.
    if (FBook->HasRead())
        FSeen.Note(FBook->Events(), std::min(FLastLook, now));
    FLastLook = now;
    ReminderPlan plan = PlanReminders(FBook->Events(), now, FRunningSince, FShown);
    for (const DueReminder& due : plan.Due) {
        const EventRecord& event = FBook->Events()[due.Event];
        FShown.Add(due.Key);
        if (due.Moment < FSeen.Since(event))
            continue; // due before the event came: no news, and not told at the next start
        emit Remind(QString::fromStdString(WithClockTimes(due.Time, ReminderSummary(event, due.Day))),
                    QString::fromStdString(ReminderBody(due.Day, today, due.Missed)), due.Day);
    }
    bool told = !plan.Due.empty();
    if (FWorkdays) {
        // Only days still to come: a make-up day that has passed needs no word.
        const std::vector<EventRecord> workdays = WorkdayReminderEvents(today, today + 400);
        const ReminderPlan more = PlanReminders(workdays, now, FRunningSince, FShown);
        for (const DueReminder& due : more.Due) {
            FShown.Add(due.Key);
            emit Remind(QString::fromStdString(WorkdayReminderSummary(due.Day, today)),
                        QString::fromStdString(ReminderBody(due.Day, today, due.Missed)), due.Day);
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
        wait = static_cast<int>(std::clamp((*plan.Next - now) * 86'400'000.0 + 50, 0.0,
                                           double(kLongestWaitMs)));
    FTimer.start(wait);
}
