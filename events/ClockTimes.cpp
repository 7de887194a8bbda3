#include "events/ClockTimes.h"

#include <cstdio>

namespace lunisol::events {

namespace {

std::string Clock(int32_t minutes) {
    const int32_t m = ((minutes % 1440) + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(m / 60),
                  static_cast<int>(m % 60));
    return text;
}

} // namespace

std::string ClockTimesText(const ClockTimes& times) {
    std::string text = Clock(times.Start);
    if (times.End >= 0 && times.End != times.Start)
        text += "–" + Clock(times.End);
    return text;
}

std::string WithClockTimes(const std::optional<ClockTimes>& times, const std::string& title) {
    return times ? ClockTimesText(*times) + " " + title : title;
}

} // namespace lunisol::events
