#pragma once

#include "calendar/DateSerial.h"
#include "calendar/TableChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace lunisol {

inline constexpr std::array<std::string_view, 24> SolarTermNames{
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

// Minutes of each mean term after the epoch (term 0 of 1900); later years add tropical years.
inline constexpr std::array<int32_t, 24> SolarTermOffsets{
    0,      21208,  42467,  63836,  85337,  107014, 128867, 150921, 173149, 195551, 218072, 240693,
    263343, 285989, 308563, 331033, 353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758};

static_assert(AllNamed(SolarTermNames));
static_assert(std::is_sorted(SolarTermOffsets.begin(), SolarTermOffsets.end()) &&
              SolarTermOffsets.front() == 0 && SolarTermOffsets.back() > 0);

// The years whose terms come from the ephemeris (see tools/sky), Beijing time.
inline constexpr int32_t kFirstTrueTermYear = 1900;
inline constexpr int32_t kLastTrueTermYear = 2101;

// The instant of term k (0..23) of a Gregorian year 1..9999, Beijing time; 0 for anything else.
// The true moment in kFirstTrueTermYear..kLastTrueTermYear, the mean one outside.
DateSerial SolarTermInstant(int32_t year, int32_t k);

// The mean instant: the epoch (term 0 of 1900) plus whole tropical years plus the term's
// offset. Up to half an hour off the sky around 1900 and three hours around 2100.
DateSerial MeanSolarTermInstant(int32_t year, int32_t k);

// The name of the term that falls on the day of d, or an empty text.
std::string SolarTermNameOfDate(DateSerial d);
// The term (0..23) that falls on the day of d, or -1.
int32_t SolarTermOfDate(DateSerial d);

} // namespace lunisol
