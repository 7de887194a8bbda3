#include "component/Sexagenary.h"

#include "component/SolarTerms.h"

namespace lunisol {

namespace {

// The year 1900 from its 立春 on is number 36, the month in progress on 1900-01-01 number 12,
// and the day 1900-01-01 number 10.
constexpr int32_t kYearBase = 1864;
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
    p.Year = d < springBegins ? y - kYearBase - 1 : y - kYearBase;
    p.Month = (y - 1900) * 12 + m + (d >= DayStartOf(monthTerm) ? 12 : 11);
    p.Day = WholeDaysApart(k19000101, d) + kDayOfYearBase;
}

std::string CyclicLabel(int32_t n) {
    const std::size_t branch = Remainder(n, 12);
    std::string label;
    label.reserve(20);
    label += HeavenlyStems[Remainder(n, 10)];
    label += EarthlyBranches[branch];
    label += "(";
    label += ZodiacAnimals[branch];
    label += "年)";
    return label;
}

} // namespace lunisol
