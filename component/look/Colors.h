#pragma once

#include <cstdint>

namespace lunisol {

// A colour as one number: blue × 65536 + green × 256 + red.
using TColor = uint32_t;

constexpr TColor RgbColor(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
           static_cast<TColor>(blue) << 16;
}
constexpr uint8_t RedOf(TColor c) { return c & 0xFF; }
constexpr uint8_t GreenOf(TColor c) { return c >> 8 & 0xFF; }
constexpr uint8_t BlueOf(TColor c) { return c >> 16 & 0xFF; }

inline constexpr TColor clRed = RgbColor(255, 0, 0);
inline constexpr TColor clGreen = RgbColor(0, 128, 0);
inline constexpr TColor clBlue = RgbColor(0, 0, 255);
inline constexpr TColor clFuchsia = RgbColor(255, 0, 255);

static_assert(clRed == 255 && clGreen == 32768 && clBlue == 16711680 && clFuchsia == 16711935);

} // namespace lunisol
