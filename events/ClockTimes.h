#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The local clock times of one occurrence of a timed event and how they are written.
namespace lunisol::events {

// Minutes after the local midnight of the occurrence's day; End counts from the same midnight
// (past 24:00 when the event ends on a later day) and is -1 when the event gives no end.
struct ClockTimes {
    int32_t Start = 0;
    int32_t End = -1;
    friend bool operator==(const ClockTimes&, const ClockTimes&) = default;
};

// «09:30–10:30» (24-hour, en dash), «09:30» without an end; an end on a later day gives its
// clock time, «23:00–01:00».
std::string ClockTimesText(const ClockTimes& times);

// «09:30–10:30 例会» for a timed occurrence, the title alone for an all-day one.
std::string WithClockTimes(const std::optional<ClockTimes>& times, const std::string& title);

} // namespace lunisol::events
