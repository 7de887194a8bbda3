#pragma once

#include "calendar/DateSerial.h"
#include "component/look/Colors.h"

#include <string>
#include <string_view>

namespace lunisol {

// Background colours of the day cells in a light palette.
inline constexpr TColor kSundayFill = RgbColor(255, 238, 238);
inline constexpr TColor kSaturdayFill = RgbColor(236, 255, 236);
inline constexpr TColor kTodayFill = RgbColor(255, 255, 208);
static_assert(kSundayFill == 15658751 && kSaturdayFill == 15532012 && kTodayFill == 13697023);

inline constexpr std::string_view kFestivalMark = "`";
// The corner marks of the days that a holiday notice names.
inline constexpr std::string_view kDayOffMark = "休";
inline constexpr std::string_view kWorkDayMark = "班";

// The colours of the grid that a cell's look starts from.
struct CellPalette {
    TColor Base = RgbColor(255, 255, 255);            // behind an ordinary day
    TColor Text = RgbColor(0, 0, 0);                  // an ordinary day's text
    TColor Highlight = RgbColor(48, 140, 198);        // behind the selected day
    TColor HighlightedText = RgbColor(255, 255, 255); // the selected day's text
};

// The contrast that the colours of a cell's texts aim at. Anti-aliasing lightens the thin
// strokes of small glyphs (a Chinese character at 13 px has strokes of one pixel): the colour
// must stand above the 4.5:1 of normal text for the pixels that reach the eye to make 4.5:1.
inline constexpr double kCellInkContrast = 6.0;

// What one cell shows, free of painting. Every text colour reads on its background with a
// contrast of at least kCellInkContrast: a colour of the calendar that falls short takes a
// darker shade of its hue on a light background, a lighter one on a dark background, and under
// a dark palette the weekend and today fills are tints of it. A day off on a weekday looks like
// a Sunday, a make-up working day on a weekend like a working day.
struct CellLook {
    enum class Fill {
        Transparent, // only the characters are drawn, over the background (Base)
        Solid,       // the whole cell in FillColor
    };
    std::string Text;
    TColor TextColor = 0;
    Fill Background = Fill::Transparent;
    TColor FillColor = 0;
    std::string_view Mark; // 休, 班 or empty: drawn small in the top right corner
    TColor MarkColor = 0;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The lunar half of a day cell: the lunar month's name on its first day (初一), else the term
// that falls on the day, else the lunar day's name. Empty text outside the lunar tables.
struct LunarCell {
    enum class Kind { Day, MonthName, Term };
    std::string Text;
    Kind Is = Kind::Day;
};
LunarCell LunarCellOf(DateSerial d);

// The look of a cell with the grid's text for it (a weekday name, a day number or empty) and
// the day it shows (0 for the header and empty cells), in the month of the selected date.
// Days carry their lunar text, marks and colours in the years of the lunar tables.
CellLook LookOfCell(std::string_view cellText, int day, bool selected, int selectedYear,
                    int selectedMonth, DateSerial today, const CellPalette& palette = {});

// What a cell is drawn on: its fill, or the palette's Base.
constexpr TColor BackgroundOf(const CellLook& look, const CellPalette& palette) {
    return look.Background == CellLook::Fill::Solid ? look.FillColor : palette.Base;
}

} // namespace lunisol
