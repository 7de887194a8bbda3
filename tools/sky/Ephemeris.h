#pragma once

#include <cstdint>

// The few positions the calendar needs, from ERFA. Instants are Terrestrial Time in days after
// J2000.0 (2000-01-01 12:00 TT); angles are radians.
namespace lunisol::sky {

// The Sun's apparent geocentric ecliptic longitude of date, 0 ≤ λ < 2π.
double SunApparentLongitude(double tt);

// The Moon's minus the Sun's apparent geocentric ecliptic longitude, −π < Δλ ≤ π.
double MoonSunElongation(double tt);

// The instant near guess (within a few days) at which the Sun's apparent longitude is lambda.
double SunReachesLongitude(double lambda, double guess);

// The new moon nearest to guess (within about ten days).
double NewMoonNear(double guess);

// The instant after J2000.0 of 0h TT on a Gregorian date.
double TTDaysOf(int year, int month, int day);

// A TT instant as Beijing time (UT + 8 h, UT = TT − ΔT) in whole milliseconds after
// 1899-12-30 00:00, the origin of the calendar's date values.
int64_t BeijingMilliseconds(double tt);

// ΔT in seconds at a TT instant.
double DeltaTAt(double tt);

} // namespace lunisol::sky
