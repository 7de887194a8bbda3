#pragma once

#include "calendar/DateSerial.h"
#include "component/look/Colors.h"

#include <optional>
#include <string>
#include <string_view>

namespace lunisol {

// Background colours of the day cells.
inline constexpr TColor kSundayFill = RgbColor(255, 238, 238);
inline constexpr TColor kSaturdayFill = RgbColor(236, 255, 236);
inline constexpr TColor kTodayFill = RgbColor(255, 255, 208);
static_assert(kSundayFill == 15658751 && kSaturdayFill == 15532012 && kTodayFill == 13697023);

inline constexpr std::string_view kFestivalMark = "`";

// What one cell shows, free of painting. The grid prepares each cell before it is drawn:
// the selected cell with the highlight colours, the others with the control's text colour.
struct CellLook {
    enum class Fill {
        Transparent, // only the characters are drawn, over the background
        Prepared,    // the cell keeps the grid's solid fill (the selected cell)
        Solid,       // the whole cell in FillColor
    };
    std::string Text;
    std::optional<TColor> TextColor; // empty: the colour the grid prepared
    Fill Background = Fill::Transparent;
    TColor FillColor = 0;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of a cell with the grid's text for it (a weekday name, a day number or empty) and
// the day it shows (0 for the header and empty cells), in the month of the selected date.
// Days carry their lunar text, marks and colours in the years of the lunar tables.
CellLook LookOfCell(std::string_view cellText, int day, bool selected, int selectedYear,
                    int selectedMonth, DateSerial today);

} // namespace lunisol
