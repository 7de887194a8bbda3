// Properties of the two conversions over every day of the Gregorian-to-lunar table.
#include "calendar/DateCn.h"
#include "calendar/LunarYears.h"
#include "TestSupport.h"

#include <cstdlib>

namespace lunisol {
namespace {

TEST(WholeRange, ConsecutiveDaysGiveConsecutiveLunarDays) {
    const DateSerial last = MakeDate(2100, 12, 31);
    for (DateSerial d = MakeDate(1901, 1, 1); d < last; ++d) {
        const LunarCode today = LunarCodeOfDate(d), tomorrow = LunarCodeOfDate(d + 1);
        const int day = std::abs(today) % 100, next = std::abs(tomorrow) % 100;
        ASSERT_GE(day, 1);
        ASSERT_LE(day, 30);
        if (next == 1) {
            ASSERT_GE(day, 29) << "a month of " << day << " days before " << d + 1;
            ASSERT_NE(today / 100, tomorrow / 100) << d;
        } else {
            ASSERT_EQ(tomorrow, today < 0 ? today - 1 : today + 1) << d;
        }
    }
}

TEST(WholeRange, NewYearComesOnceAYearAndTurnsTheLunarYear) {
    int year = 1901, newYears = 0;
    uint16_t lunarYear = LunarYearOfDate(MakeDate(1901, 1, 1));
    EXPECT_EQ(lunarYear, 1900);
    for (DateSerial d = MakeDate(1901, 1, 1); d <= MakeDate(2100, 12, 31); ++d) {
        const CivilDate date = SplitDate(d);
        if (date.Year != year) {
            ASSERT_EQ(newYears, 1) << year;
            year = date.Year;
            newYears = 0;
        }
        const uint16_t now = LunarYearOfDate(d);
        if (LunarCodeOfDate(d) == 101) {
            ++newYears;
            ASSERT_EQ(now, lunarYear + 1) << d;
            ASSERT_EQ(now, date.Year);
        } else {
            ASSERT_EQ(now, lunarYear) << d;
        }
        lunarYear = now;
    }
    EXPECT_EQ(newYears, 1);
}

TEST(WholeRange, EveryDayConvertsToItsLunarDateAndBack) {
    for (DateSerial d = MakeDate(1901, 2, 19); d <= MakeDate(2100, 12, 31); ++d) {
        const LunarDate lunar =
            MakeLunarDate(LunarYearOfDate(d), LunarMonthOfDate(d), LunarDayOfDate(d));
        ASSERT_EQ(LunarToGregorian(lunar), d)
            << SplitDate(d).Year << "-" << SplitDate(d).Month << "-" << SplitDate(d).Day;
    }
}

} // namespace
} // namespace lunisol
