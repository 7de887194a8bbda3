#include "tools/sky/Ephemeris.h"

#include "tools/sky/DeltaT.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <stdexcept>

namespace lunisol::sky {

namespace {

// Longitude in the mean ecliptic and equinox of date of a GCRS direction at tt.
double EclipticLongitudeOfDate(double tt, double p[3]) {
    double rm[3][3];
    eraEcm06(ERFA_DJ00, tt, rm);
    double e[3];
    eraRxp(rm, p, e);
    double lon = 0, lat = 0;
    eraC2s(e, &lon, &lat);
    return lon;
}

// The Sun's apparent direction in the mean ecliptic of date (nutation not yet added).
double SunMeanLongitudeOfDate(double tt) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(ERFA_DJ00, tt, pvh, pvb);
    // The Sun from the Earth is minus the Earth from the Sun. Light takes 8 minutes from the
    // Sun, in which the Sun moves a few kilometres about the barycentre: 0.01", left out.
    double p[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    double distance = 0, u[3];
    eraPn(p, &distance, u);
    // Annual aberration from the Earth's barycentric velocity, in units of c.
    double v[3];
    double v2 = 0;
    for (int i = 0; i < 3; ++i) {
        v[i] = pvb[1][i] / ERFA_DC;
        v2 += v[i] * v[i];
    }
    double apparent[3];
    eraAb(u, v, distance, std::sqrt(1 - v2), apparent);
    return EclipticLongitudeOfDate(tt, apparent);
}

double MoonMeanLongitudeOfDate(double tt) {
    // The Moon as seen now left it 1.3 s ago. Its aberration and the Earth's motion in that
    // time cancel to first order, so the geocentric position at that moment is the apparent one.
    double pv[2][3];
    eraMoon98(ERFA_DJ00, tt, pv);
    const double lightDays =
        std::sqrt(pv[0][0] * pv[0][0] + pv[0][1] * pv[0][1] + pv[0][2] * pv[0][2]) / ERFA_DC;
    eraMoon98(ERFA_DJ00, tt - lightDays, pv);
    return EclipticLongitudeOfDate(tt, pv[0]);
}

// Newton's method on an angle that grows with time, the rate taken from a central difference.
template <typename F>
double SolveAngle(F offset, double guess) {
    constexpr double kStep = 1e-3; // days
    constexpr double kDone = 1e-9; // days: 86 µs
    double t = guess;
    for (int i = 0; i < 50; ++i) {
        const double f = offset(t);
        const double rate = eraAnpm(offset(t + kStep) - offset(t - kStep)) / (2 * kStep);
        const double dt = f / rate;
        t -= dt;
        if (std::fabs(dt) < kDone)
            return t;
    }
    throw std::runtime_error("no convergence");
}

} // namespace

double SunApparentLongitude(double tt) {
    double dpsi = 0, deps = 0;
    eraNut06a(ERFA_DJ00, tt, &dpsi, &deps);
    return eraAnp(SunMeanLongitudeOfDate(tt) + dpsi);
}

double MoonSunElongation(double tt) {
    // Nutation moves both by the same amount.
    return eraAnpm(MoonMeanLongitudeOfDate(tt) - SunMeanLongitudeOfDate(tt));
}

double SunReachesLongitude(double lambda, double guess) {
    return SolveAngle([lambda](double t) { return eraAnpm(SunApparentLongitude(t) - lambda); },
                      guess);
}

double NewMoonNear(double guess) { return SolveAngle(MoonSunElongation, guess); }

double TTDaysOf(int year, int month, int day) {
    double djm0 = 0, djm = 0;
    if (eraCal2jd(year, month, day, &djm0, &djm) != 0)
        throw std::invalid_argument("bad date");
    return (djm0 - ERFA_DJ00) + djm;
}

double DeltaTAt(double tt) {
    // J2000.0 is 2000 January 1.5; a Gregorian year has 365.2425 days on average.
    return DeltaTSeconds(2000 + (tt + 0.5) / 365.2425);
}

int64_t BeijingMilliseconds(double tt) {
    // J2000.0 is day 36526.5 of the calendar's count; Beijing is 8 hours ahead of UT.
    constexpr double kMsPerDay = 86400000;
    const double ms = (tt + 36526.5 + 8.0 / 24) * kMsPerDay - DeltaTAt(tt) * 1000;
    return std::llround(ms);
}

} // namespace lunisol::sky
