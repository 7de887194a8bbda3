#pragma once

#include <cstdint>

namespace lunisol {

// A lunar date; a leap month is told by IsLeap and carries the number of the regular month
// that it follows.
struct LunarDate {
    int32_t Year = 0; // named by the Gregorian year in which the lunar year begins
    int32_t Month = 0;
    int32_t Day = 0;
    bool IsLeap = false;
    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// Lunar month * 100 + day, negated in a leap month; 0 for a date without lunar data.
using LunarCode = int32_t;

// The month, day and leap flag that a code packs (all 0 for code 0), in the given year.
constexpr LunarDate DecodeLunarCode(LunarCode code, int32_t year = 0) {
    const int32_t magnitude = code < 0 ? -code : code;
    return {year, magnitude / 100, magnitude % 100, code < 0};
}

// The month as the lists and codes sign it: negative for a leap month.
constexpr int32_t SignedMonth(const LunarDate& d) { return d.IsLeap ? -d.Month : d.Month; }

} // namespace lunisol
