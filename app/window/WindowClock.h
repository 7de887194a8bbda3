#pragma once

#include "calendar/CalendarDay.h"

#include <QObject>
#include <QTimer>

// The window's running clock: a tick just after each whole second of the program's clock, and
// the day it last saw, so that a new day is told once, before that second's tick.
class TWindowClock : public QObject {
    Q_OBJECT

public:
    explicit TWindowClock(QObject* parent);

    // The day as the clock reads it now becomes the one it knows; nothing is told.
    void ReadToday();
    lunisol::CalendarDay Today() const { return FToday; }
    // Ticks from just after the next whole second on.
    void Start() { Schedule(); }
    // One tick now: DayChanged where the day moved, then Ticked, and the next one scheduled.
    void Tick();

signals:
    void DayChanged(lunisol::CalendarDay today);
    void Ticked();

private:
    void Schedule();

    QTimer FTimer;
    lunisol::CalendarDay FToday; // the day the window's today marks were last drawn for
};
