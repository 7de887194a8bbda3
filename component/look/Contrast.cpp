#include "component/look/Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lunisol {

namespace {

// sRGB channel to linear light, once for all 256 values: every cell asks for it at each repaint.
double Linear(uint8_t channel) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> linear{};
        for (std::size_t c = 0; c < linear.size(); ++c) {
            const double s = static_cast<double>(c) / 255.0;
            linear[c] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return table[channel];
}

uint8_t Channel(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

TColor Scaled(TColor c, double f) {
    return RgbColor(Channel(RedOf(c) * f), Channel(GreenOf(c) * f), Channel(BlueOf(c) * f));
}

constexpr TColor kBlack = RgbColor(0, 0, 0);
constexpr TColor kWhite = RgbColor(255, 255, 255);

} // namespace

double RelativeLuminance(TColor c) {
    return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

double ContrastRatio(TColor a, TColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where black and white read equally well on it.
bool IsDark(TColor background) { return RelativeLuminance(background) < 0.179; }

TColor Mix(TColor a, TColor b, double t) {
    const auto mix = [t](uint8_t x, uint8_t y) { return Channel(x + (y - x) * t); };
    return RgbColor(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)),
                    mix(BlueOf(a), BlueOf(b)));
}

TColor Readable(TColor ink, TColor background, double ratio) {
    if (ContrastRatio(ink, background) >= ratio)
        return ink;
    const bool darken = !IsDark(background);
    // Steps of 1/64 keep the hue and find the shade closest to the ink.
    for (int step = 1; step <= 64; ++step) {
        const double t = step / 64.0;
        const TColor shade = darken ? Scaled(ink, 1 - t) : Mix(ink, kWhite, t);
        if (ContrastRatio(shade, background) >= ratio)
            return shade;
    }
    return darken ? kBlack : kWhite;
}

} // namespace lunisol
