#include "calendar/Sexagenary.h"

#include "calendar/SolarTerms.h"

namespace lunisol {

namespace {

// The month in progress on 1900-01-01 is number 12, and the day 1900-01-01 number 10.
constexpr int32_t kDayOfYearBase = 10;
constexpr DateSerial k19000101 = 2;

constexpr std::size_t Remainder(int32_t n, int32_t by) {
    return static_cast<std::size_t>((n % by + by) % by);
}

} // namespace

void ComputePillars(PillarIndices& p, DateSerial d) {
    const CivilDate date = SplitDate(d);
    if (date.Year < 1900)
        return;
    const int32_t y = date.Year;
    const int32_t m = date.Month;
    const DateSerial monthTerm = SolarTermInstant(y, 2 * (m - 1));
    const DateSerial springBegins = SolarTermInstant(y, 2);
    p.Year = YearCycleNumber(d < springBegins ? y - 1 : y);
    p.Month = (y - 1900) * 12 + m + (d < monthTerm ? 11 : 12);
    p.Day = WholeDaysApart(k19000101, d) + kDayOfYearBase;
}

std::string_view StemOf(int32_t n) { return HeavenlyStems[Remainder(n, 10)]; }
std::string_view BranchOf(int32_t n) { return EarthlyBranches[Remainder(n, 12)]; }
std::string_view AnimalOf(int32_t n) { return ZodiacAnimals[Remainder(n, 12)]; }

std::string StemBranchOf(int32_t n) {
    std::string pair(StemOf(n));
    pair += BranchOf(n);
    return pair;
}

std::string CyclicLabel(int32_t n) {
    std::string label;
    label.reserve(20);
    label += StemOf(n);
    label += BranchOf(n);
    label += "(";
    label += AnimalOf(n);
    label += "年)";
    return label;
}

std::string VoidBranchesOf(int32_t dayNumber) {
    const int64_t first = int64_t{dayNumber} / 10 % 12 * 10 + 10;
    return std::string(BranchOf(static_cast<int32_t>(first))) +
           std::string(BranchOf(static_cast<int32_t>(first + 1)));
}

} // namespace lunisol
