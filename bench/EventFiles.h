#pragma once

// The event files of the benchmarks: a mix as a family's folder might hold. Lunar birthdays
// and memorial days (about 150 dates in their RDATE lists), Gregorian birthdays (one RRULE),
// and one in ten a monthly 初一/十五 (about 1,900 dates).
#include "events/EventFile.h"

#include <fstream>
#include <string>

namespace lunisol::bench {

inline std::string EventFileText(int i) {
    using namespace lunisol::events;
    Event e;
    e.Title = "事件 " + std::to_string(i);
    e.Remind = {true, 1, 9 * 60};
    if (i % 10 == 9) {
        e.Date = {true, 2024, 1, 1, false};
        e.Repetition = Repeat::MonthlyLunar;
        e.MonthDays = {1, 15};
    } else if (i % 2 == 0) {
        e.Date = {true, 1940 + i % 60, 1 + i % 12, 1 + i % 29, false};
        e.Repetition = Repeat::YearlyLunar;
    } else {
        e.Date = {false, 1940 + i % 60, 1 + i % 12, 1 + i % 28, false};
        e.Repetition = Repeat::YearlyGregorian;
    }
    return NewEventFileText(e, "bench-" + std::to_string(i) + "@lunisol", 1797206400);
}

// `count` files in `folder` (which exists), named 0.ics, 1.ics, …
inline void FillEventFolder(const std::string& folder, int count) {
    for (int i = 0; i < count; ++i)
        std::ofstream(folder + "/" + std::to_string(i) + ".ics", std::ios::binary)
            << EventFileText(i);
}

} // namespace lunisol::bench
