#pragma once

#include "calendar/DateSerial.h"
#include "calendar/TableChecks.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lunisol {

inline constexpr std::array<std::string_view, 10> HeavenlyStems{"甲", "乙", "丙", "丁", "戊",
                                                                "己", "庚", "辛", "壬", "癸"};
inline constexpr std::array<std::string_view, 12> EarthlyBranches{
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
inline constexpr std::array<std::string_view, 12> ZodiacAnimals{"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                                "马", "羊", "猴", "鸡", "狗", "猪"};

static_assert(AllNamed(HeavenlyStems) && AllNamed(EarthlyBranches) && AllNamed(ZodiacAnimals));

// Sexagenary numbers of a date's year, month and day, not reduced modulo 60.
struct PillarIndices {
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    friend bool operator==(const PillarIndices&, const PillarIndices&) = default;
};

// The year whose pillar is number 0 (甲子), so that a year's number is year - kCycleBaseYear.
inline constexpr int32_t kCycleBaseYear = 1864;
constexpr int32_t YearCycleNumber(int32_t year) { return year - kCycleBaseYear; }

// Fills p for d; leaves p as it was for a date before 1900 or outside the date range.
// The year turns at the instant of 立春 and the month at the instant of each opening term
// (立春, 惊蛰, ..., 小寒), as the sky has them; the day at midnight.
void ComputePillars(PillarIndices& p, DateSerial d);

// The stem, the branch and the branch's animal of sexagenary number n. Negative numbers count
// back, so n and n + 60 share their names.
std::string_view StemOf(int32_t n);
std::string_view BranchOf(int32_t n);
std::string_view AnimalOf(int32_t n);
std::string StemBranchOf(int32_t n); // "甲子"

// Stem, branch and animal of n, for example "甲子(鼠年)": six characters.
std::string CyclicLabel(int32_t n);

// The number of two-hour period `period` (0 = 子时 .. 11 = 亥时) of the day with number
// dayNumber: the day's stem sets the stem of its 子时.
constexpr int32_t PeriodCycleNumber(int32_t dayNumber, int period) {
    return static_cast<int32_t>(int64_t{dayNumber} % 60 * 12 + period);
}

// The two branches (空亡) that the ten-day group of day number n leaves out: "戌亥" for the
// group of 甲子.
std::string VoidBranchesOf(int32_t dayNumber);

} // namespace lunisol
