/*
 * Ties together the book of events, the clock of reminders and the desktop notifier, and answers
 * questions about days from the book. Start has to come before StartReminders, which does nothing
 * without a book. From then on the clock's Remind goes to the notifier, and each Changed of the
 * book makes the clock plan again. The three objects are children of this one and are deleted with
 * it.
 */
#include "app/events/EventServices.h"

#include "app/events/EventBook.h"
#include "app/events/ReminderClock.h"
#include "texts/EventTexts.h"
#include "texts/TrayTexts.h"

TEventServices::TEventServices(QObject* parent) : QObject(parent) {}

void TEventServices::Start() {
    if (!FBook)
        FBook = new TEventBook(this);
}

void TEventServices::StartReminders(bool workdayReminders, TDesktopNotifier::Fallback elsewhere) {
    // A second call changes nothing: the first call's `elsewhere` and workday setting stay. Later
    // changes of the setting go through SetWorkdayReminders.
    if (!FBook || FReminders)
        return;
    FNotifier = new TDesktopNotifier(QDBusConnection::sessionBus(), std::move(elsewhere), this);
    FReminders = new TReminderClock(FBook, this);
    connect(FReminders, &TReminderClock::Remind, FNotifier, &TDesktopNotifier::Notify);
    connect(FBook, &TEventBook::Changed, FReminders, &TReminderClock::Replan);
    // Set before the first plan, so that the plan already knows whether make-up working days
    // count.
    FReminders->SetWorkdayReminders(workdayReminders);
    FReminders->Replan();
}

std::string TEventServices::HintOf(lunisol::CalendarDay day) const {
    return FBook ? lunisol::EventsHint(FBook->EventsOn(day), day) : std::string();
}

std::string TEventServices::SpokenOf(lunisol::CalendarDay day) const {
    return FBook ? lunisol::SpokenEvents(FBook->EventsOn(day), day) : std::string();
}

std::string TEventServices::TrayTipOf(lunisol::CalendarDay today) const {
    return FBook ? lunisol::TrayToolTipWithEvents(today, FBook->EventsOn(today))
                 : lunisol::TrayToolTip(today);
}

std::vector<lunisol::CalendarDay> TEventServices::DaysWithEvents(lunisol::CalendarDay first,
                                                                 lunisol::CalendarDay last) const {
    return FBook ? FBook->DaysWithEvents(first, last) : std::vector<lunisol::CalendarDay>();
}

std::optional<lunisol::ComingEvent> TEventServices::NextEventFrom(lunisol::CalendarDay day) const {
    if (!FBook)
        return std::nullopt;
    // Both ends count, so the search covers one day more than kBannerDays: were it 3, the day
    // itself and the three after it.
    const std::vector<lunisol::CalendarDay> days =
        FBook->DaysWithEvents(day, day + lunisol::kBannerDays);
    if (days.empty())
        return std::nullopt;
    const auto events = FBook->EventsOn(days.front());
    if (events.empty())
        return std::nullopt;
    return lunisol::ComingEvent{events.front()->Model.Title, days.front()};
}

void TEventServices::SetWorkdayReminders(bool on) {
    if (FReminders)
        FReminders->SetWorkdayReminders(on);
}

void TEventServices::Replan() {
    if (FReminders)
        FReminders->Replan();
}
