#include "calendar/MonthPage.h"

#include <gtest/gtest.h>

#include <string>

namespace lunisol {
namespace {

struct PageCase {
    int Year, Month, FirstWeekday;
    int Lead;             // the column of day 1
    MonthPage::Cell Last; // where the month's last day stands
    int EmptyWeeks;       // weeks at the end without a day of the month
};

TEST(MonthPage, PlacesDayOneAfterTheFirstWeekday) {
    const PageCase cases[] = {
        {2024, 5, 0, 3, {5, 4}, 1}, // a Wednesday, Sunday first
        {2024, 6, 0, 6, {0, 5}, 0}, // a Saturday: day 30 in the sixth week
        {2026, 2, 0, 0, {6, 3}, 2}, // 28 days from a Sunday fill four weeks exactly
        {2025, 3, 0, 6, {1, 5}, 0}, // 31 days from a Saturday
        {2024, 5, 1, 2, {4, 4}, 1}, // Monday first: every day one column to the left
        {2024, 6, 1, 5, {6, 4}, 1},
        {2026, 2, 1, 6, {5, 4}, 1},  // the Sunday wraps to the last column
        {2024, 5, 6, 4, {6, 4}, 1},  // Saturday first
        {2024, 2, 4, 0, {0, 4}, 1},  // a Thursday with Thursday first; 29 days
        {1, 1, 1, 0, {2, 4}, 1},     // 0001-01-01 is a Monday
        {9999, 12, 0, 3, {5, 4}, 1}, // 9999-12-31 is a Friday
    };
    for (const PageCase& c : cases) {
        const std::string what = std::to_string(c.Year) + "-" + std::to_string(c.Month) +
                                 " from weekday " + std::to_string(c.FirstWeekday);
        const MonthPage page = *MonthPage::Of(c.Year, c.Month, c.FirstWeekday);
        EXPECT_EQ(page.Lead(), c.Lead) << what;
        EXPECT_EQ(page.CellOf(1), (MonthPage::Cell{c.Lead, 0})) << what;
        EXPECT_EQ(page.CellOf(page.Days()), c.Last) << what;
        EXPECT_EQ(page.DayAt(c.Last.Col, c.Last.Week), page.Days()) << what;
        int empty = 0;
        for (int week = 0; week < MonthPage::kWeeks; ++week)
            empty += page.HoldsDay(week) ? 0 : 1;
        EXPECT_EQ(empty, c.EmptyWeeks) << what;
        EXPECT_EQ(page, MonthPage::Containing(page.First() + (page.Days() - 1), c.FirstWeekday))
            << what;
    }
}

// Every cell against the calendar itself: a day stands under its own weekday, its cell leads
// back to it, and the places around the month carry the dates of their weeks.
TEST(MonthPage, CellsAndDaysAgreeWithTheWeekdays) {
    for (int year : {1900, 2023, 2024}) {
        for (int month = 1; month <= 12; ++month) {
            for (int firstWeekday = 0; firstWeekday < 7; ++firstWeekday) {
                const MonthPage page = *MonthPage::Of(year, month, firstWeekday);
                const std::string what = std::to_string(year) + "-" + std::to_string(month) +
                                         " from " + std::to_string(firstWeekday);
                ASSERT_EQ(page.First(), *CalendarDay::OfDate(year, month, 1)) << what;
                int seen = 0;
                for (int week = 0; week < MonthPage::kWeeks; ++week) {
                    for (int col = 0; col < MonthPage::kColumns; ++col) {
                        const CalendarDay date = page.DateAt(col, week);
                        EXPECT_EQ(date.Weekday() - 1, page.WeekdayOf(col)) << what;
                        EXPECT_EQ(page.ColumnOf(date.Weekday() - 1), col) << what;
                        const int day = page.DayAt(col, week);
                        const bool inMonth = date.Date().Month == month;
                        EXPECT_EQ(day != 0, inMonth) << what << " " << col << "," << week;
                        if (!inMonth)
                            continue;
                        ++seen;
                        EXPECT_EQ(day, date.Date().Day) << what;
                        EXPECT_EQ(page.CellOf(day), (MonthPage::Cell{col, week})) << what;
                        EXPECT_TRUE(page.HoldsDay(week)) << what;
                    }
                }
                EXPECT_EQ(seen, page.Days()) << what;
            }
        }
    }
}

TEST(MonthPage, NothingOutsideThePageOrTheDateRange) {
    const MonthPage page = *MonthPage::Of(2024, 5, 0);
    EXPECT_EQ(page.DayAt(-1, 2), 0);
    EXPECT_EQ(page.DayAt(7, 2), 0);
    EXPECT_EQ(page.DayAt(3, -1), 0);
    EXPECT_EQ(page.DayAt(3, 6), 0);
    EXPECT_FALSE(page.HoldsDay(-1));
    EXPECT_FALSE(page.HoldsDay(6));
    EXPECT_FALSE(MonthPage::Of(2024, 13, 0));
    EXPECT_FALSE(MonthPage::Of(2024, 0, 0));
    EXPECT_FALSE(MonthPage::Of(10000, 1, 0));
    EXPECT_FALSE(MonthPage::Of(0, 12, 0));
    // A day number beyond the date range lays out a page without days.
    const MonthPage none = MonthPage::Containing(CalendarDay{kLastDay + 1}, 0);
    EXPECT_EQ(none.Days(), 0);
    for (int week = 0; week < MonthPage::kWeeks; ++week)
        EXPECT_FALSE(none.HoldsDay(week));
    // The first weekday is taken mod 7.
    EXPECT_EQ(*MonthPage::Of(2024, 5, 8), *MonthPage::Of(2024, 5, 1));
    EXPECT_EQ(*MonthPage::Of(2024, 5, -1), *MonthPage::Of(2024, 5, 6));
}

} // namespace
} // namespace lunisol
