#include "calendar/SolarTerms.h"

#include "calendar/DateTimeEncoder.h"

namespace lunisol {

namespace {

// 31556925974.7 ms, held in extended precision.
constexpr long double kTropicalYearMs = 31556925974.7L;

// Nearest whole number, a half going to the even neighbour; s is finite and far inside 64 bits.
constexpr int64_t RoundHalfEven(double s) {
    auto whole = static_cast<int64_t>(s);
    if (static_cast<double>(whole) > s)
        --whole; // floor
    const double fraction = s - static_cast<double>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0))
        ++whole;
    return whole;
}

constexpr DateSerial ComputeTermInstant(int32_t year, int32_t k) {
    const long double offsetMs = static_cast<long double>(SolarTermOffsets[k]) * 60000;
    const auto s = static_cast<double>((year - 1900) * kTropicalYearMs + offsetMs);
    const DateSerial epoch = EncodeDateTimeStrict(1900, 1, 6, 2, 5, 0, 0);
    return ShiftByMilliseconds(epoch, RoundHalfEven(s));
}

// The true moments in whole milliseconds after 1899-12-30 00:00, Beijing time, one row of 24
// per year, computed from the ephemeris when the build starts.
constexpr int32_t kTrueTermYears = kLastTrueTermYear - kFirstTrueTermYear + 1;
constexpr std::array<int64_t, 24 * kTrueTermYears> kTermMilliseconds{
#include "SolarTermMoments.inc"
};
// A short table would be filled with zeros; a long one does not compile.
static_assert(kTermMilliseconds.front() > 0 &&
              std::adjacent_find(kTermMilliseconds.begin(), kTermMilliseconds.end(),
                                 [](int64_t a, int64_t b) { return a >= b; }) ==
                  kTermMilliseconds.end());

constexpr auto BuildTermInstants() {
    std::array<std::array<DateSerial, 24>, kTrueTermYears> table{};
    for (int32_t y = 0; y < kTrueTermYears; ++y)
        for (int32_t k = 0; k < 24; ++k)
            table[y][k] = ShiftByMilliseconds(0, kTermMilliseconds[24 * y + k]);
    return table;
}

constexpr auto kTermInstants = BuildTermInstants();

} // namespace

DateSerial SolarTermInstant(int32_t year, int32_t k) {
    if (k < 0 || k > 23)
        return 0;
    if (year >= kFirstTrueTermYear && year <= kLastTrueTermYear)
        return kTermInstants[year - kFirstTrueTermYear][k];
    return MeanSolarTermInstant(year, k);
}

DateSerial MeanSolarTermInstant(int32_t year, int32_t k) {
    if (k < 0 || k > 23 || year < 1 || year > 9999)
        return 0;
    return ComputeTermInstant(year, k);
}

int32_t SolarTermOfDate(DateSerial d) {
    const CivilDate date = SplitDate(d);
    if (date.Month == 0)
        return -1;
    const int32_t k = 2 * (date.Month - 1);
    const DateSerial day = DayStartOf(d);
    if (DayStartOf(SolarTermInstant(date.Year, k)) == day)
        return k;
    if (DayStartOf(SolarTermInstant(date.Year, k + 1)) == day)
        return k + 1;
    return -1;
}

std::string SolarTermNameOfDate(DateSerial d) {
    const int32_t k = SolarTermOfDate(d);
    return k < 0 ? std::string() : std::string(SolarTermNames[k]);
}

} // namespace lunisol
