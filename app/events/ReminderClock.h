#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"
#include "calendar/FileLock.h"
#include "events/Reminders.h"
#include "events/SeenEvents.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <string>

class TEventBook;

// Tells each reminder of the user's events once, at its moment on the wall clock: the plan is
// made anew at the start, after each reminder, whenever the events change and at least once a
// minute, so that a clock set forward or back, a new time zone or a resume from suspend is
// caught within that minute and nothing is told twice (which reminders were told is kept in
// the state file). One that came due while the program was not running (within the last
// kMissedWindowDays days) is told at the start, marked missed; one that came due before its
// event was added, imported, edited or synced in is not told at all (TSeenEvents).
//
// Of the instances of one user that share the state file (two sessions, an ssh -X start,
// each with its own runtime folder and so its own window), one tells the reminders: the one
// that holds the lock beside the state file. Another one plans but tells nothing, and takes
// over at a plan after the holder ended, with what the holder told.
class TReminderClock : public QObject {
    Q_OBJECT

public:
    static constexpr int kLongestWaitMs = 60 * 1000;

    // The state file of XDG_STATE_HOME (or HOME) as the process has them.
    TReminderClock(const TEventBook* book, QObject* parent = nullptr);
    TReminderClock(const TEventBook* book, std::string statePath, QObject* parent);

    // Tells what is due now (when this instance tells the reminders) and arms the timer for
    // the next moment.
    void Replan();
    // Whether this instance tells the reminders, as the last plan found.
    bool Reminding() const { return FReminding; }
    // The built-in reminder of make-up working days, off until switched on.
    void SetWorkdayReminders(bool on);

signals:
    void Remind(const QString& summary, const QString& body, lunisol::CalendarDay day);

private:
    bool TakeTurn();

    const TEventBook* FBook;
    std::string FStatePath;
    lunisol::TFileLock FLock;
    bool FReminding = false;
    bool FLoaded = false;     // the state file read, once this instance reminds
    bool FLockFailed = false; // said once
    lunisol::events::TShownReminders FShown;
    lunisol::events::TSeenEvents FSeen;
    lunisol::DateSerial FLastLook = 0; // the last plan's moment
    lunisol::DateSerial FRunningSince;
    bool FWorkdays = false;
    QTimer FTimer;
};
