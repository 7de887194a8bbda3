#include "calendar/DoubtfulDays.h"

#include "calendar/SolarTerms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lunisol {

namespace {

// The new moons come from the ephemeris at build time only; tests/tools/sky checks this list
// against them.
constexpr std::array<CivilDate, 3> kDoubtfulMonthStarts{
    {{2057, 9, 29}, {2089, 9, 4}, {2097, 8, 7}}};

} // namespace

bool TermDayMayBeOff(int32_t year, int32_t k) {
    if (year < kFirstPredictedYear || year > kLastTrueTermYear || k < 0 || k > 23)
        return false;
    const DateSerial instant = SolarTermInstant(year, k);
    const auto ms = std::llround((instant - std::floor(instant)) * kMsPerDay);
    return ms <= kTermMarginMs || ms >= kMsPerDay - kTermMarginMs;
}

bool MonthStartMayBeOff(DateSerial day) {
    const CivilDate date = SplitDate(day);
    return std::find(kDoubtfulMonthStarts.begin(), kDoubtfulMonthStarts.end(), date) !=
           kDoubtfulMonthStarts.end();
}

} // namespace lunisol
