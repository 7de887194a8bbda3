#pragma once

#include "calendar/CalendarDay.h"

#include <optional>

namespace lunisol {

// A Gregorian month laid out as a wall calendar's page: six weeks of seven columns, column 0
// the first weekday, day 1 in week 0. The month grid, its week column and its accessible
// table, and the command line's month print all place their days by it.
class MonthPage {
public:
    static constexpr int kColumns = 7;
    static constexpr int kWeeks = 6;

    struct Cell {
        int Col = 0;
        int Week = 0;
        friend constexpr bool operator==(Cell, Cell) = default;
    };

    // firstWeekday: the weekday of column 0, 0 = Sunday .. 6 = Saturday (taken mod 7).
    // A day outside 0001-01-01 .. 9999-12-31 gives a page without days.
    static constexpr MonthPage Containing(CalendarDay day, int firstWeekday) {
        const CivilDate date = day.Date();
        return MonthPage(day - (date.Day - 1), date.Year, date.Month, firstWeekday);
    }
    // None for a month outside 1..12 or a year outside 1..9999.
    static constexpr std::optional<MonthPage> Of(int year, int month, int firstWeekday) {
        const std::optional<CalendarDay> first = CalendarDay::OfDate(year, month, 1);
        if (!first)
            return std::nullopt;
        return MonthPage(*first, year, month, firstWeekday);
    }

    constexpr int Year() const { return FYear; }
    constexpr int Month() const { return FMonth; }
    constexpr CalendarDay First() const { return FFirst; }
    constexpr int Days() const { return FDays; }
    // The column of day 1.
    constexpr int Lead() const { return FLead; }
    // The weekday (0 = Sunday .. 6 = Saturday) of a column.
    constexpr int WeekdayOf(int col) const { return (FFirstWeekday + col) % kColumns; }
    // The column of a weekday (0 = Sunday .. 6 = Saturday).
    constexpr int ColumnOf(int weekday) const {
        return ((weekday - FFirstWeekday) % kColumns + kColumns) % kColumns;
    }

    // The day of the month in a cell, 0 for the cells before and after the month and for
    // anything outside the page.
    constexpr int DayAt(int col, int week) const {
        if (col < 0 || col >= kColumns || week < 0 || week >= kWeeks)
            return 0;
        const int n = Counted(col, week);
        return n < 1 || n > FDays ? 0 : n;
    }
    // The date that a cell's place stands for, also before and after the month (the dates of
    // its week).
    constexpr CalendarDay DateAt(int col, int week) const {
        return FFirst + (Counted(col, week) - 1);
    }
    // The cell of a day of the month, 1..Days().
    constexpr Cell CellOf(int day) const {
        const int t = day - 1 + FLead;
        return {t % kColumns, t / kColumns};
    }
    // Whether a week holds a day of the month.
    constexpr bool HoldsDay(int week) const {
        return week >= 0 && week < kWeeks && FDays > 0 && Counted(kColumns - 1, week) >= 1 &&
               Counted(0, week) <= FDays;
    }

    friend constexpr bool operator==(const MonthPage&, const MonthPage&) = default;

private:
    constexpr MonthPage(CalendarDay first, int year, int month, int firstWeekday)
        : FFirst(first), FYear(year), FMonth(month),
          FDays(month >= 1 && month <= 12 ? GregorianMonthLengths[LeapYearTest(year)][month - 1]
                                          : 0),
          FFirstWeekday((firstWeekday % kColumns + kColumns) % kColumns),
          FLead((first.Weekday() - 1 - FFirstWeekday + kColumns) % kColumns) {}

    // The day number that a cell's place counts from day 1, below 1 or above Days() outside
    // the month.
    constexpr int Counted(int col, int week) const { return col - FLead + 1 + kColumns * week; }

    CalendarDay FFirst;
    int FYear;
    int FMonth;
    int FDays;
    int FFirstWeekday;
    int FLead;
};

} // namespace lunisol
