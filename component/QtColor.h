#pragma once

#include "component/look/Colors.h"

#include <QColor>

// A colour number of the cell look as Qt paints it.
inline QColor ToQColor(lunisol::TColor c) {
    return {lunisol::RedOf(c), lunisol::GreenOf(c), lunisol::BlueOf(c)};
}

inline lunisol::TColor ToTColor(const QColor& c) {
    return lunisol::RgbColor(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                             static_cast<uint8_t>(c.blue()));
}
