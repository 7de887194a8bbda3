#pragma once

#include "component/look/Colors.h"

namespace lunisol {

// Readability of text by the WCAG 2 measure: the relative luminance of a colour (0 black,
// 1 white) and the contrast ratio of two colours (1 to 21).
double RelativeLuminance(TColor c);
double ContrastRatio(TColor a, TColor b);

// What normal text needs against what is behind it.
inline constexpr double kReadableContrast = 4.5;

// A background dark enough that text on it is light.
bool IsDark(TColor background);

// a and b mixed: t = 0 gives a, t = 1 gives b.
TColor Mix(TColor a, TColor b, double t);

// The ink itself where it reaches the ratio against the background; else the nearest shade of
// its hue that does: darker on a light background, lighter on a dark one (black or white at the
// end of the road).
TColor Readable(TColor ink, TColor background, double ratio = kReadableContrast);

} // namespace lunisol
