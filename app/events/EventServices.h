#pragma once

#include "app/events/DesktopNotifier.h"
#include "calendar/CalendarDay.h"
#include "texts/DayBanner.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TEventBook;
class TReminderClock;

// The user's events behind the window: the book of the events folder, the clock of their
// reminders and the notifier that tells them on the desktop, and what they say about a day.
// Nothing runs until Start (just after the window's first frame): until then there is no book.
class TEventServices : public QObject {
    Q_OBJECT

public:
    explicit TEventServices(QObject* parent = nullptr);

    // Makes the book; its folder is read on a thread of its own, and Changed follows.
    void Start();
    // Then the reminders, of make-up working days too where `workdayReminders`. Those the
    // desktop's notification server cannot show go to `elsewhere`.
    void StartReminders(bool workdayReminders, TDesktopNotifier::Fallback elsewhere);

    // Null before the start.
    TEventBook* Book() const { return FBook; }
    TReminderClock* Reminders() const { return FReminders; }
    TDesktopNotifier* Notifier() const { return FNotifier; }

    // What the events of a day say in its hint, to a screen reader, in the tray's tooltip
    // (empty texts, and the tooltip of a day without events, before the start).
    std::string HintOf(lunisol::CalendarDay day) const;
    std::string SpokenOf(lunisol::CalendarDay day) const;
    std::string TrayTipOf(lunisol::CalendarDay today) const;
    // The days of first..last on which some event falls (none before the start).
    std::vector<lunisol::CalendarDay> DaysWithEvents(lunisol::CalendarDay first,
                                                     lunisol::CalendarDay last) const;

    // The first event on or after `day` within the festival panel's reach, named as the book
    // holds it until the next change (none before the start).
    std::optional<lunisol::ComingEvent> NextEventFrom(lunisol::CalendarDay day) const;

    void SetWorkdayReminders(bool on);
    // Plans the reminders again (new holiday rows may move the make-up working days).
    void Replan();

private:
    TEventBook* FBook = nullptr;
    TReminderClock* FReminders = nullptr;
    TDesktopNotifier* FNotifier = nullptr;
};
