#pragma once

#include "calendar/DateSerial.h"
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
class TReminderClock : public QObject {
    Q_OBJECT

public:
    static constexpr int kLongestWaitMs = 60 * 1000;

    // The state file of XDG_STATE_HOME (or HOME) as the process has them.
    TReminderClock(const TEventBook* book, QObject* parent = nullptr);
    TReminderClock(const TEventBook* book, std::string statePath, QObject* parent);

    // Tells what is due now and arms the timer for the next moment.
    void Replan();
    // The built-in reminder of make-up working days, off until switched on.
    void SetWorkdayReminders(bool on);

signals:
    void Remind(const QString& summary, const QString& body, int32_t day);

private:
    const TEventBook* FBook;
    std::string FStatePath;
    lunisol::events::TShownReminders FShown;
    lunisol::events::TSeenEvents FSeen;
    lunisol::DateSerial FLastLook = 0; // the last plan's moment
    lunisol::DateSerial FRunningSince;
    bool FWorkdays = false;
    QTimer FTimer;
};
