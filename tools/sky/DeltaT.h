#pragma once

namespace lunisol::sky {

// ΔT = TT − UT in seconds at a Gregorian year with its fraction (2024.5 is mid-2024).
double DeltaTSeconds(double year);

// The last 1 January whose ΔT was measured; later values are extrapolated.
inline constexpr int kLastMeasuredDeltaTYear = 2025;

} // namespace lunisol::sky
