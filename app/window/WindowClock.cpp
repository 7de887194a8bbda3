#include "app/window/WindowClock.h"

#include "app/Guarded.h"
#include "calendar/DateServices.h"

using namespace lunisol;

TWindowClock::TWindowClock(QObject* parent) : QObject(parent) {
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, Guarded([this] { Tick(); }));
}

namespace {

// A clock set beyond the years that dates have keeps the day last read.
CalendarDay TodayOr(CalendarDay known) { return CalendarDay::Of(lunisol::Today()).value_or(known); }

} // namespace

void TWindowClock::ReadToday() { FToday = TodayOr(FToday); }

void TWindowClock::Tick() {
    if (const CalendarDay today = TodayOr(FToday); today != FToday) {
        FToday = today;
        emit DayChanged(today);
    }
    emit Ticked();
    Schedule();
}

// The next tick comes just after the next whole second of the clock.
void TWindowClock::Schedule() {
    const int ms = SplitTime(CurrentDateTime()).Millisecond;
    FTimer.start(1000 - ms + 5);
}
