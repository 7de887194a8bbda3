#pragma once

#include "component/look/Colors.h"

#include <QColor>

// A colour number of the cell look as Qt paints it.
inline QColor ToQColor(lunisol::TColor c) {
    return {lunisol::RedOf(c), lunisol::GreenOf(c), lunisol::BlueOf(c)};
}
