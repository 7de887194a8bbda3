// The first day of the week as glibc's LC_TIME counts it, and ISO week numbers.
#include "calendar/DateServices.h"
#include "calendar/WeekStart.h"

#include <gtest/gtest.h>

namespace lunisol {
namespace {

TEST(WeekStart, FromTheWeekOriginAndTheFirstWeekday) {
    const struct {
        int64_t origin;
        int first;
        int expected;
    } cases[] = {
        {19971130, 1, 0},                   // a Sunday origin, day 1: Sunday (C, en_US)
        {19971130, 2, 1},                   // zh_CN, de_DE and most of the world: Monday
        {19971201, 1, 1},                   // a Monday origin
        {19971201, 7, 0}, {19971130, 7, 6}, // Saturday (as in parts of the Middle East)
        {19971130, 0, 0},                   // nonsense gives Sunday
        {19971130, 8, 0}, {19970231, 1, 0}, {0, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstWeekdayFrom(c.origin, c.first), c.expected) << c.origin << " " << c.first;
}

// scripts/setup generates zh_CN.UTF-8.
TEST(WeekStart, FromTheLocales) {
    EXPECT_EQ(FirstWeekdayOfLocale("C"), 0);
    EXPECT_EQ(FirstWeekdayOfLocale("C.UTF-8"), 0);
    EXPECT_EQ(FirstWeekdayOfLocale("POSIX"), 0);
    EXPECT_EQ(FirstWeekdayOfLocale("zh_CN.UTF-8"), 1);
    EXPECT_EQ(FirstWeekdayOfLocale("no_SUCH.locale"), 0);
}

TEST(WeekStart, IsoWeekNumbersAtTheTurnsOfYears) {
    const struct {
        int y, m, d, week;
    } cases[] = {
        {2020, 1, 1, 1},  {2020, 12, 27, 52}, {2020, 12, 28, 53}, {2021, 1, 3, 53},
        {2021, 1, 4, 1},  {2024, 12, 30, 1},  {2026, 1, 1, 1},    {2026, 12, 31, 53},
        {2027, 1, 3, 53}, {2027, 1, 4, 1},    {2019, 12, 30, 1},  {1901, 1, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoWeekNumber(MakeDate(c.y, c.m, c.d)), c.week)
            << c.y << "-" << c.m << "-" << c.d;
}

} // namespace
} // namespace lunisol
