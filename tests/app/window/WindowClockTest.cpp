// The window's clock alone: each tick told, and a new day told once, before its tick.
#include "app/window/WindowClock.h"

#include "calendar/DateServices.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lunisol::test {
namespace {

TEST(WindowClockTest, TellsEachTickAndANewDayOnce) {
    DateSerial now = MakeDate(2024, 3, 9) + (23 * 3600 + 59 * 60 + 59) / 86400.0;
    SetClock([&now] { return now; });
    TWindowClock clock(nullptr);
    clock.ReadToday();
    EXPECT_EQ(clock.Today(), *CalendarDay::OfDate(2024, 3, 9));
    std::vector<std::string> told;
    QObject::connect(&clock, &TWindowClock::DayChanged, [&told](CalendarDay day) {
        told.push_back("day " + std::to_string(day.Date().Day));
    });
    QObject::connect(&clock, &TWindowClock::Ticked, [&told] { told.push_back("tick"); });

    clock.Tick();
    now = MakeDate(2024, 3, 10) + 1 / 86400.0;
    clock.Tick();
    clock.Tick();
    EXPECT_EQ(told, (std::vector<std::string>{"tick", "day 10", "tick", "tick"}));
    EXPECT_EQ(clock.Today(), *CalendarDay::OfDate(2024, 3, 10));
    SetClock({});
}

} // namespace
} // namespace lunisol::test
