#pragma once

#include "calendar/DateSerial.h"

#include <string>
#include <vector>

// The months as cal and ncal print them, each day with its lunar text under its number.
namespace lunisol::cli {

struct GridOptions {
    int FirstWeekday = 1;   // 1 = Sunday .. 7 = Saturday
    DateSerial Today = 0;   // the day to highlight
    bool Highlight = false; // only on a terminal: reverse video around today
};

// Columns of one day and of one month block: a day is four columns (the number and the 休/班
// mark over the lunar text, two Chinese characters), seven days with a blank between.
inline constexpr int kDayWidth = 4;
inline constexpr int kMonthWidth = 7 * kDayWidth + 6;
// Blanks between months printed side by side.
inline constexpr int kMonthGap = 3;

// The lines of one month: its title (centred; "2024年2月", or "2月" with withYear false), the
// weekday names, then for each of six weeks a line of day numbers and a line of lunar texts
// (blank past the month's end, so that months side by side stay level). Each line is
// kMonthWidth columns wide.
std::vector<std::string> MonthLines(int year, int month, const GridOptions& options,
                                    bool withYear = true);

// One month, without the blank weeks at its end.
std::string MonthText(int year, int month, const GridOptions& options);
// The month before, this one and the one after, side by side (-3).
std::string ThreeMonthsText(int year, int month, const GridOptions& options);
// The twelve months of a year, three by three under the year's title (-y, or a year alone).
std::string YearText(int year, const GridOptions& options);

} // namespace lunisol::cli
